#include "data_files.h"
#include "materials.h"
#include "scene_demo.h"

#include <cstdio>

namespace {

// The board's six materials, each on a lit cube turning on its own: the four painted textures
// (new images at every build), eternium, and the texture file drops.teX.
class MaterialsDemo final : public SceneDemo {
public:
    void SetUpGL() override
    {
        SetupTexturing();
        // As the game runs.
        ResetSpecular = true;
    }
    void Build() override;
    void LookAt() const override { gluLookAt(0, 1, 9, 0, 0, 0, 0, 1, 0); }
    void Render() override { root_->Render(); }
    void Clear() override
    {
        root_.reset();
        materials_.reset();
    }

private:
    tglobj* Material(std::int16_t id);

    // Owns the materials; the cubes only point at them, so it is never rendered itself.
    std::unique_ptr<tglobj> materials_;
    std::unique_ptr<tglobj> root_;
};

tglobj* MaterialsDemo::Material(std::int16_t id)
{
    switch (id) {
    case 1:
        return new tglFunnyMarble(id);
    case 2:
        return new tglRustySilver(id);
    case 3:
        return new tglGranite(id);
    case 4:
        return new tglPlasmatic(id, 0.9f, 0.9f, 0.9f, 0.8f);
    case 5:
        return new tglEternium(id);
    default:
        break;
    }
    const QString file = FindDataFile(QStringLiteral("drops.teX"));
    try {
        return new tglTexLoader(id, file.toStdString());
    } catch (const SceneError& e) {
        std::fprintf(stderr, "kuvek-sceneview: drops.teX: %s\n", e.what());
        return nullptr;
    }
}

void MaterialsDemo::Build()
{
    materials_ = std::make_unique<tglobj>(0, 0, 0, 0);
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);
    for (std::int16_t i = 1; i <= 6; ++i) {
        const int col = (i - 1) % 3, row = (i - 1) / 3;
        auto* spinner = new tglVmover(i, -3.0f + 3.0f * col, 1.4f - 2.8f * row, 0);
        spinner->Visible = true;
        spinner->StartMove(0, 0, 0, 17.0f + 4 * i, 29.0f - 3 * i, 0, 0);
        auto* cube = new tglrotcube(1, 0, 0, 0, 1.7f);
        cube->SetColor(1, 1, 1, 1);
        if (tglobj* material = Material(i)) {
            materials_->AddOwned(material);
            cube->Material = material;
        }
        spinner->AddOwned(cube);
        root_->AddOwned(spinner);
    }
}

}  // namespace

std::unique_ptr<SceneDemo> MakeMaterialsDemo() { return std::make_unique<MaterialsDemo>(); }
