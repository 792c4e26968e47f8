/*
 * Puts a font, four fixed strings and a score string into one tree, then rewrites the score from
 * the scene clock before each draw. Build notes its start time, so the count begins at zero again
 * with every new tree.
 */
#include "data_files.h"
#include "scene_demo.h"

#include <cmath>
#include <cstdio>

namespace {

// Strings in the stroke font electro.fnt, and a six-digit score that counts up as the clock runs.
class TextDemo final : public SceneDemo {
public:
    void SetUpGL() override { glLineWidth(3); }
    void Build() override;
    void LookAt() const override { gluLookAt(0, 0, 10, 0, 0, 0, 0, 1, 0); }
    void Render() override;
    void Clear() override
    {
        root_.reset();
        // The string belongs to the tree, so this pointer must not outlive it.
        score_ = nullptr;
    }

private:
    std::unique_ptr<tglobj> root_;
    tglString* score_ = nullptr;
    double start_ = 0;
};

void TextDemo::Build()
{
    root_ = std::make_unique<tglobj>(0, 0, 0, 0);
    auto* font = new tglFont(1, FindDataFile(QStringLiteral("electro.fnt")).toStdString());
    if (font->FontSize == 0)
        std::fprintf(stderr, "kuvek-sceneview: electro.fnt not found, the strings stay empty\n");
    root_->AddOwned(font);
    // Set before the strings are made, since none of them is handed a font.
    DefaultFont = font;

    struct Line {
        const char* text;
        GLfloat y, scale;
        tglcolor color;
    };
    constexpr Line lines[] = {
        {"KUVEK 0123456789", 2.6f, 0.9f, {0.75f, 0.55f, 0.3f, 1}},
        {"THE QUICK BROWN FOX", 1.3f, 0.7f, {0.4f, 0.8f, 1.0f, 1}},
        {"jumps over the lazy dog!?", 0.3f, 0.55f, {0.5f, 1.0f, 0.5f, 1}},
        {"+-*/=<>()[]{}#$%&@:;.,'\"_^~|\\\r\nTWO LINES, CR LF", -0.7f, 0.55f, {1.0f, 0.6f, 0.8f, 1}},
    };
    std::int16_t id = 2;
    for (const Line& line : lines) {
        auto* text = new tglString(id++, -5.2f, line.y, 0, line.text);
        text->ScaleX = text->ScaleY = line.scale;
        text->Rebuild();
        text->SetColorRec(line.color);
        root_->AddOwned(text);
    }
    score_ = new tglString(id, -2.7f, -3.0f, 0, "000000");
    score_->SetColor(0.75f, 0.55f, 0.3f, 1);
    root_->AddOwned(score_);
    start_ = SceneTime;
}

void TextDemo::Render()
{
    // Counts 37 points a second; SetText compiles a new list only when the digits change.
    char digits[8];
    // SceneTime is in days, so two seconds after Build the text is 000074. The remainder keeps at
    // most six digits; if the clock is set back, a minus sign and six digits still fit the eight
    // bytes with the terminator.
    std::snprintf(digits, sizeof digits, "%06ld", std::lround((SceneTime - start_) * SecondsPerDay * 37) % 1000000);
    score_->SetText(digits);
    root_->Render();
}

}  // namespace

std::unique_ptr<SceneDemo> MakeTextDemo()
{
    return std::make_unique<TextDemo>();
}
