#include "engine/io/folder_carrier.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/staged_writes.hpp"

#include <utility>

namespace fs = std::filesystem;

namespace eng {

fs::path FolderCarrier::folder() {
    const fs::path downloads = Engine::current().system().downloadFolder();
    if (!downloads.empty() && Engine::current().system().kind(downloads) == PathKind::Folder)
        return downloads;
    return DataFolder::root();
}

void FolderCarrier::send(const std::string& name, std::string_view content, std::function<void(Sent)> done) {
    const fs::path file = folder() / name;
    // A file in the data folder is written with the frame's save step; make it land now.
    const bool ok = files::writeAtomic(file, content) && StagedWrites::commit();
    if (ok) Log::info("the game was written to " + file.string());
    done({ok, file.string()});
}

void FolderCarrier::receive(const std::string& extension, std::function<void(Received)> done) {
    std::optional<fs::path> chosen = std::exchange(dropped_, std::nullopt);
    if (!chosen) {
        // Bundles are named by the time they were made, so the newest sorts last.
        for (const fs::path& f : files::list(folder())) {
            const std::string name = f.filename().string();
            if (name.size() > extension.size() && name.ends_with(extension) && (!chosen || *chosen < f))
                chosen = f;
        }
    }
    if (!chosen) {
        done({});
        return;
    }
    done({files::readAll(*chosen, kMaxBytes), chosen->string()});
}

void FolderCarrier::dropped(const fs::path& file) {
    dropped_ = file;
}

} // namespace eng
