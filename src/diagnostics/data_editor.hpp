#pragma once
// The rules of the data editor, a developer's screen behind the action menu's "データ操作":
// which values it sets, their ranges, and how each change goes through the owner of that
// state (the player and roster managers, the calendar, the item manager, the settings store),
// which saves it as any other change.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct DataEditorField {
    std::string Label;
    int Min = 0;
    int Max = 0;
    // The value as the editor shows it; 0 when its owner is not up.
    std::function<int()> Read;
    // Writes an in-range value; returns why it could not (empty when it did).
    std::function<std::string(int)> Write;
};

class DataEditor {
public:
    // Every editable value, in the order the editor lists them.
    static std::vector<DataEditorField> Fields();
    // The field of that label, or nullptr.
    static const DataEditorField* Find(const std::vector<DataEditorField>& fields, std::string_view label);

    // Parses `text` as a whole number in the field's range and writes it. The returned line is
    // what the editor shows: what was set, or why the input was refused (nothing changed then).
    static std::string Apply(const DataEditorField& field, std::string_view text);

    // A new company member, or a new acquaintance of the phone book, with a random name.
    static std::string AddEmployee();
    static std::string AddAcquaintance();

    // The fewest ability points that reach `level` (1..15) without item bonus.
    static int PointsForLevel(int level);
};
