#pragma once
// The problems an asset check finds, each tied to a file and a line so that the writer can go
// straight to it.
#include <string>
#include <vector>

struct AssetProblem {
    std::string file; // relative to the assets root
    int line = 0;     // 1-based; 0 = the file as a whole
    std::string what;
    bool operator==(const AssetProblem&) const = default;
};

class AssetReport {
public:
    void Add(std::string file, int line, std::string what) {
        problems_.push_back({std::move(file), line, std::move(what)});
    }
    const std::vector<AssetProblem>& Problems() const { return problems_; }
    // Sorted by file and line; problems on the same line keep the order they were found in.
    std::vector<AssetProblem> Sorted() const;

private:
    std::vector<AssetProblem> problems_;
};
