#include "scene_demo.h"

#include <animators.h>
#include <effects.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <GL/glu.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr std::int16_t Logo = 116;
constexpr std::int16_t Sky = 1;
constexpr const char* Letters[] = {"k.sfc", "u.sfc", "v.sfc", "e.sfc", "k.sfc"};

// The letter nets, from the data folder beside the program or else the working directory.
std::string LetterPath(const char* file)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/") + file);
    return QFileInfo::exists(beside) ? beside.toStdString() : std::string(file);
}

// The logo: the letters of "KUVEK" morphing into one another in a loop, one second a step,
// changing colour and wandering a little, in front of a few stars.
class MorphDemo final : public SceneDemo {
public:
    void SetUpGL() override { SetupNurbs(); }
    void Build() override;
    void Render() override;
    void Clear() override { root_.reset(); }

private:
    std::unique_ptr<tglobj> root_;
};

void MorphDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);
    auto* stars = new tglStarsPlane(Sky, 0, 0, -30, 600, 60, 45);
    stars->SetColor(0.8f, 0.8f, 1, 1);
    root_->AddOwned(stars);

    auto* morph = new tglNURBSMorph(Logo, 0, 0, 2, 10, 3);
    morph->SetColor(0.7f, 0.7f, 0.7f, 0.8f);
    morph->ColorMode |= cmSpecular;
    morph->SetRotation(0, 180, 0);
    for (std::int16_t i = 1; i <= 5; ++i) {
        const std::string path = LetterPath(Letters[i - 1]);
        std::ifstream net(path, std::ios::binary);
        if (!net) {
            std::fprintf(stderr, "kuvek-sceneview: no letter net %s\n", path.c_str());
            break;
        }
        morph->AddOwned(new tglNURBSCurve(i, 0, 0, 0, 10, 3, net, path));
    }
    morph->StartMorph(true, 1 * Second);
    auto* cycler = new tglAnYcolor(Logo, 1 * Second, 1.3f, 2.5f);
    cycler->AddLinked(morph);
    auto* wanderer = new tglAnyMove(Logo, {0.5f, 0.5f, 0.5f, 10, 10, 10}, 1 * Second);
    wanderer->AddLinked(morph);
    root_->AddOwned(morph);
    root_->AddOwned(cycler);
    root_->AddOwned(wanderer);
}

void MorphDemo::Render()
{
    if (!root_)
        return;
    root_->Render();
    ThrowPendingError();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeMorphDemo() { return std::make_unique<MorphDemo>(); }
