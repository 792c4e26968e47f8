#include "tform1.h"

// Where the tabs' signals meet the engine and the store: the one place the window wires its tabs.
void TForm1::WireTabs()
{
    connect(editor_, &TFieldEditorTab::FieldChanged, this, [this](const TBoard& owners, const TBoard& exists) {
        // The field a search reads changes only while none runs.
        Engine->Stop();
        Engine->DefaultField = false;
        CustomOwners = owners;
        CustomExists = exists;
        Engine->StartOwners = CustomOwners;
        Engine->CellExists = CustomExists;
    });
}

void TForm1::LoadEditor()
{
    editor_->Load(CustomOwners, CustomExists, Engine->FieldWidth, Engine->FieldHeight);
    CellSize = editor_->CellSize();
}
