#include "characters/record_texts.hpp"

#include "engine/base/json.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

bool continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// Whether `s` is well-formed UTF-8 with nothing that JSON escapes (a control character, a
// quotation mark, a backslash): its JSON is then the text itself, quoted.
bool plainJsonText(std::string_view s) {
    const auto at = [&s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = at(i);
        std::size_t length = 0;
        if (c < 0x80)
            length = c >= 0x20 && c != '"' && c != '\\' ? 1 : 0;
        else if (c >= 0xC2 && c <= 0xDF)
            length = continuation(at(i + 1)) ? 2 : 0;
        else if (c >= 0xE0 && c <= 0xEF) {
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
            length = continuation(at(i + 1), low, high) && continuation(at(i + 2)) ? 3 : 0;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
            length = continuation(at(i + 1), low, high) && continuation(at(i + 2)) && continuation(at(i + 3))
                         ? 4
                         : 0;
        }
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void appendText(std::string& out, const std::string& s) {
    if (!plainJsonText(s)) {
        out += eng::dumpText(eng::Json(s));
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

void appendInt(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendField(std::string& out, std::string_view name, int value) {
    out += ",\"";
    out += name;
    out += "\":";
    appendInt(out, value);
}

// What eng::dumpText gives for the record's JSON (to_json of CharacterData), written straight:
// building the JSON tree of a record cost several times more than its text.
std::string recordJson(const CharacterData& d) {
    std::string out = "{\"Name\":";
    appendText(out, d.Name);
    out += ",\"Boss\":";
    appendText(out, d.Boss);
    appendField(out, "Role", d.Role);
    appendField(out, "Physicalhelth", d.Physicalhelth);
    appendField(out, "Mentalhelth", d.Mentalhelth);
    appendField(out, "Dissatisfaction", d.Dissatisfaction);
    appendField(out, "Personal", d.Personal);
    out += ",\"Ability\":[";
    for (std::size_t i = 0; i < d.Ability.size(); ++i) {
        if (i > 0) out += ',';
        appendInt(out, d.Ability[i]);
    }
    out += ']';
    appendField(out, "Money", d.Money);
    out += ",\"Daydata\":[";
    for (std::size_t i = 0; i < d.Daydata.size(); ++i) {
        out += i > 0 ? ",{\"Num\":" : "{\"Num\":";
        appendInt(out, d.Daydata[i].Num);
        out += ",\"State\":";
        appendInt(out, d.Daydata[i].State);
        out += '}';
    }
    out += "],\"BusinessName\":";
    appendText(out, d.BusinessName);
    appendField(out, "Down", d.Down);
    appendField(out, "Debt", d.Debt);
    out += '}';
    return out;
}

} // namespace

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
        next.push_back({record, recordJson(record)});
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
