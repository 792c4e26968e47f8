/*
 * Loads four letter nets into one tree and swings each about its y axis as the scene clock runs.
 * Build gives the letters the ids 1 to 4, and Render finds them again by those ids, so the two
 * loops must agree. A letter whose loading throws a SceneError is reported and left out, and the
 * rest are still drawn.
 */
#include "data_files.h"
#include "scene_demo.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// The logo's four letter nets side by side, in the logo's pose (turned 180 degrees about y, back
// faces culled), rocking gently so that the light shows their bulge.
class NurbsDemo final : public SceneDemo {
public:
    void SetUpGL() override
    {
        SetupNurbs();
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    void Build() override;
    void LookAt() const override { gluLookAt(0, 0, 10, 0, 0, 0, 0, 1, 0); }
    void Render() override;
    void Clear() override { root_.reset(); }

private:
    std::unique_ptr<tglobj> root_;
};

void NurbsDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);
    constexpr const char* files[] = {"k.sfc", "u.sfc", "v.sfc", "e.sfc"};
    constexpr tglcolor colors[] = {{0.9f, 0.4f, 0.3f, 1}, {0.4f, 0.8f, 0.4f, 1}, {0.4f, 0.6f, 1.0f, 1}, {0.9f, 0.8f, 0.3f, 1}};
    for (std::int16_t i = 0; i < 4; ++i) {
        const std::string name = FindDataFile(QString::fromLatin1(files[i])).toStdString();
        std::ifstream in(name, std::ios::binary);
        try {
            // The x positions run -3.45, -1.15, 1.15, 3.45, which centres the row on the origin.
            auto* letter = new tglNURBSCurve(i + 1, -3.45f + 2.3f * i, 0, 0, 10, 3, in, files[i]);
            letter->SetRotation(0, 180, 0);
            letter->SetColorRec(colors[i]);
            letter->ColorMode |= cmSpecular;
            root_->AddOwned(letter);
        } catch (const SceneError& e) {
            std::fprintf(stderr, "kuvek-sceneview: %s: %s\n", files[i], e.what());
        }
    }
}

void NurbsDemo::Render()
{
    const double seconds = SceneTime * SecondsPerDay;
    // The id serves as the phase in radians, so neighbours swing slightly out of step. Angles stay
    // between 155 and 205 degrees.
    for (std::int16_t i = 1; i <= 4; ++i)
        if (auto* letter = FindSafe(root_.get(), i))
            letter->AngleY = 180 + 25 * static_cast<GLfloat>(std::sin(seconds * 0.8 + i));
    root_->Render();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeNurbsDemo()
{
    return std::make_unique<NurbsDemo>();
}
