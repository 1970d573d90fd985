/*
 * Resolves identifiers whose enumeration is known only at run time, and lists the whole catalogue.
 */
#include "dialogue/event_text_file.hpp"

std::string EventTextFile::GetTextPath(const TextFileId& id) {
    return std::visit([](auto state) { return GetTextPath(state); }, id);
}

std::vector<std::string> EventTextFile::AllPaths() {
    std::vector<std::string> all;
    // The null pointer only carries the type list for deduction; nothing dereferences it.
    [&]<class... T>(std::variant<T...>*) {
        (
            [&] {
                for (auto path : EventTextFileGroup<T>::paths)
                    all.emplace_back(path);
            }(),
            ...);
    }(static_cast<TextFileId*>(nullptr));
    return all;
}
