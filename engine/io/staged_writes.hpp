#pragma once
// The writes of one frame saved as one step. While a frame runs, every write to the data folder
// is held in memory; at the frame's end they are committed together: each new content goes to a
// flushed temporary beside its file, then (for more than one file) a commit record listing them
// is put in place, then the renames follow and the record goes. A kill at any moment leaves the
// files of the step before or of the step after: the next start (DataFolder::setRoot) finishes a
// commit whose record is in place and sweeps the temporaries of one that has none.
//
// A commit that fails (a full or read-only disk) keeps what it could not write in memory: reads
// see it, the next write or commit() tries it again, and the failure handler is told.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class StagedWrites {
public:
    // The commit record's name in the data folder.
    static constexpr const char* kRecordName = "commit-record.json";

    // Holds `content` for `file`. Outside a frame (and for a file outside the data folder) the
    // commit follows at once and its result is returned; inside a frame the answer is true.
    static bool write(const std::filesystem::path& file, std::string_view content);
    // What a later write holds until its content is needed: the text, or std::nullopt when it
    // cannot be made (the file then keeps what it had before this frame).
    using Content = std::function<std::optional<std::string>()>;
    // Holds `file` as write() does, but makes its content only at the commit or at a read of
    // the file: a record saved several times in a frame is serialised once. `content` must
    // capture the state it writes (a copy), not refer to state that may change meanwhile.
    static bool writeLater(const std::filesystem::path& file, Content content);
    // Writes `content` to `file` at once, outside the frame's step (temporary, flush, rename):
    // for files that are not the game's state, such as a log. A failure is logged and
    // returned; the failure handler is not told.
    static bool writeAlone(const std::filesystem::path& file, std::string_view content);
    // What a read of `file` must see while it is held, else std::nullopt.
    static std::optional<std::string> held(const std::filesystem::path& file);
    // Whether something is held for `file`.
    static bool holds(const std::filesystem::path& file);
    // Forgets what is held for `file` (it is being removed).
    static void forget(const std::filesystem::path& file);
    // Whether something is held that is not on the disk yet.
    static bool unsaved();

    // Writes everything held as one step; true when nothing is left unsaved.
    static bool commit();
    // The end of a frame: commits when the frame held something new (a failed commit is tried
    // again at the next write or retry, not every frame).
    static void endOfFrame();

    // Finishes an interrupted commit below `root` (run before its temporaries are swept).
    static void recover(const std::filesystem::path& root);

    // Told with the system's reason after every failed commit.
    static void setFailureHandler(std::function<void(const std::string& why)> handler);
};

} // namespace eng
