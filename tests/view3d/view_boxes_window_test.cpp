// The 3D boxes of "Settings" reach the 3D presentation as its options value: each box it reads follows its toggle,
// and the others stay as they were.
#include <window_fixture.h>

#include "presenter_probe.h"

#include <QCheckBox>

namespace {

class ViewBoxesWindow : public WindowTest {};

TEST_F(ViewBoxesWindow, EachBoxReachesThePresentationAndLeavesTheOthers)
{
    struct Case {
        const char* Box;
        bool BoxesSeen::*Seen;
    };
    const Case cases[] = {
        {"CheckBox8", &BoxesSeen::Transparency}, {"CheckBox9", &BoxesSeen::Stars},
        {"CheckBox10", &BoxesSeen::Comets},      {"CheckBox11", &BoxesSeen::Textures},
        {"CheckBox13", &BoxesSeen::Scrolling},   {"GridPointerCheck", &BoxesSeen::GridPointer},
        {"SymbolsCheck", &BoxesSeen::Symbols},
    };
    auto form = MakeForm();
    T3DPresenter* presenter = AttachPresenter(*form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        auto* box = Child<QCheckBox>(*form, c.Box);
        EXPECT_EQ(BoxesOf(*presenter).*c.Seen, box->isChecked()) << "as the store left it";
        for (int k = 0; k < 2; ++k) {
            BoxesSeen expected = BoxesOf(*presenter);
            expected.*c.Seen = !box->isChecked();
            box->setChecked(!box->isChecked());
            EXPECT_EQ(BoxesOf(*presenter), expected);
        }
    }
}

} // namespace
