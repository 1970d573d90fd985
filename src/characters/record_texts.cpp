#include "characters/record_texts.hpp"

#include "engine/base/json.hpp"

#include <algorithm>
#include <utility>

// A record at the same place as in the last call, else anywhere in it (a member left), else new.
const std::string& RecordTexts::Text(const CharacterData& record, std::vector<Entry>& next) {
    const std::size_t at = next.size();
    const auto same = [&record](const Entry& e) { return e.record == record; };
    auto it = at < last_.size() && same(last_[at]) ? last_.begin() + static_cast<std::ptrdiff_t>(at)
                                                   : std::find_if(last_.begin(), last_.end(), same);
    if (it != last_.end() && !it->text.empty()) {
        next.push_back(std::move(*it));
        it->text.clear(); // taken: an equal record later in the list finds its own
    } else {
        next.push_back({record, eng::dumpText(eng::Json(record))});
    }
    return next.back().text;
}

std::string RecordTexts::List(const std::vector<CharacterData>& records) {
    std::vector<Entry> next;
    next.reserve(records.size());
    std::string list = "[";
    for (const CharacterData& record : records) {
        if (list.size() > 1) list += ',';
        list += Text(record, next);
    }
    list += ']';
    last_ = std::move(next);
    return list;
}

std::string RecordTexts::Of(const CharacterData& record) {
    std::vector<Entry> next;
    std::string text = Text(record, next);
    last_ = std::move(next);
    return text;
}
