#pragma once
#include <board3d.h>
#include <cells3d.h>
#include <headless_host.h>
#include <random.h>
#include <tgkuvek.h>
#include <view3d.h>

#include <string>
#include <vector>

// The 3D view on a headless context with a clock that moves 10 ms a frame, as the window's
// timer would, for timing frames of fixed scenes.
class BenchHost final : public THeadlessHost {
public:
    BenchHost();
    ~BenchHost() override;

    TGkuvek engine;
    T3DView view{*this};
    TBoard3D board{view};
    void Redraw() override;
    void Prepare() override;
    std::string TextureFile() const override;
    TGkuvek& Engine() override { return engine; }
};

// The scenes measured, by name: "stars", "board5x5", "board11x9", "comets20".
const std::vector<std::string>& SceneNames();
// Builds the scene on a fresh host, with the generator seeded the same way every time.
void BuildScene(BenchHost& host, const std::string& name, SeriesRandomSource& random);
