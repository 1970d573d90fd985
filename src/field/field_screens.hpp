#pragma once
// Makes the field's components usable in screen layouts (FieldMap, TouchGamePanel, ...).
class FieldScreens {
public:
    static void Register();
};
