/*
 * Builds the morphing logo on the board and ties it to the view's rebuild. AttachLogo installs the
 * hook; Button13Click stops the game, turns LogoMode on and asks for the rebuild. A failure while
 * reading a letter travels as an exception up to BuildLogo, which takes the parts out again and
 * returns false, and the hook then turns LogoMode off.
 */
#include "logo.h"

#include "motion.h"
#include "nurbs_morph.h"
#include "recolorers.h"
#include "scene_error.h"
#include "view3d.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// One letter net from its file; the stream closes on every way out, and a failed close throws.
std::unique_ptr<tglNURBSCurve> ReadLetter(std::int16_t id, const std::string& name, const DataFileFinder& find)
{
    const std::string path = find(name);
    std::error_code ec;
    // Anything but a plain file (a FIFO would block the open for ever) counts as missing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw SceneIoError(name, "no letter file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneIoError(path, "cannot open");
    auto letter = std::make_unique<tglNURBSCurve>(id, 0, 0, 0, LetterRows, LetterPointsPerRow, in, path);
    in.close();
    if (in.fail())
        throw SceneIoError(path, "cannot close");
    return letter;
}

void BuildLogoParts(tglobj& board, const DataFileFinder& find)
{
    auto* cycler = new tglAnYcolor(LogoId, 1 * Second, 1.3f, 2.5f);
    // Each part joins the board as soon as it is made, so that BuildLogo can find it by LogoId
    // when a later step throws.
    board.AddOwned(cycler);
    auto* morph = new tglNURBSMorph(LogoId, 0, 0, 2, LetterRows, LetterPointsPerRow);
    board.AddOwned(morph);
    cycler->AddLinked(morph);
    auto* wanderer = new tglAnyMove(LogoId, {0.5f, 0.5f, 0.5f, 10, 10, 10}, 1 * Second);
    board.AddOwned(wanderer);
    wanderer->AddLinked(morph);
    morph->SetColor(0.7f, 0.7f, 0.7f, 0.8f);
    morph->ColorMode |= cmSpecular;
    morph->SetRotation(0, 180, 0);
    std::int16_t id = 1;
    for (const char* name : LogoLetterFiles) {
        std::unique_ptr<tglNURBSCurve> letter = ReadLetter(id++, name, find);
        // Released only after AddOwned has returned: if that throws, the unique_ptr still frees
        // the letter.
        morph->AddOwned(letter.get());
        letter.release();
    }
    morph->StartMorph(true, 1 * Second);
}

} // namespace

bool BuildLogo(tglobj& board, const DataFileFinder& find)
{
    try {
        BuildLogoParts(board, find);
        return true;
    } catch (...) {
        board.Remove(LogoId);
        board.Dying = true;
        return false;
    }
}

void AttachLogo(T3DView& view)
{
    view.BuildLogo = [&view] {
        view.ViewAngleX = view.ViewAngleY = view.ViewAngleZ = 0;
        // Without a board the test stops before BuildLogo, and LogoMode goes off as well.
        if (!view.BoardRoot || !BuildLogo(*view.BoardRoot, [&view](const std::string& name) { return view.Host.DataFile(name); }))
            view.LogoMode = false;
    };
}

void Button13Click(T3DView& view, const std::function<void()>& stop)
{
    stop();
    view.LogoMode = true;
    view.Prepare();
}
