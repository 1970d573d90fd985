// Writes the game's music and effects as WAV files: OUT/Sound/BGM/<name>.wav, OUT/Sound/SE/<name>.wav.
#include "synth.hpp"
#include "tracks.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // allClips composes everything before the first file is written, so a ScoreError leaves the
    // output folder untouched. A failed write stops the loop and keeps the files already done;
    // both end in exit status 1.
    try {
        const std::filesystem::path root = std::filesystem::path(argv[1]) / "Sound";
        for (const auto& clip : soundgen::allClips())
            soundgen::writeWav(root / clip.folder / (clip.name + ".wav"), clip.samples);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
