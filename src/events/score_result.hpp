#pragma once
// The score of a finished game as the result screen shows it: six values, their texts and
// the total, computed in single precision exactly as the score has always been computed.
#include "calendar/day_data.hpp"

#include <string>

class ScoreResult {
public:
    int playerLevelNum = 0; // Technique + Charisma + Leadership + Sales levels of the player
    int playerMoney = 0;
    int employeeNum = 0; // roster members with a role above 0
    int termsPoint = 0;  // clearPoint of the player: the points of the ending
    int daysElapsed = 0; // working days of the game (ElapsedDate)
    int downNum = 0;     // breakdowns

    // The texts of the result screen's widgets.
    struct Texts {
        std::string level;    // "20×1000"
        std::string money;    // "1000000÷100"
        std::string employee; // "3×2500"
        std::string terms;    // "600000"
        std::string day;      // "100日×50"
        std::string downs;    // "1×-5000"
        std::string score;    // "637500"
    };

    // Working days since the first day of the game: DayOfWeek + 5 Weekly + 20 Month + 240 Year.
    static int ElapsedDate(const DayDate& day);
    // The values for the current player and roster.
    static ScoreResult FromGame(int elapsedDate);

    // Each term in single precision, added in the order of the texts.
    float Score() const;
    Texts GetTexts() const;
    // Shortest decimal text that reads back as the same single-precision value, never in
    // exponent form ("637500", "12345.67").
    static std::string FormatScore(float score);
};
