/*
 * Turns a script identifier into the asset path of its speech text, using compile-time tables
 * only. An identifier arrives either as a value of one enumeration or inside a TextFileId; the
 * TextFileId overload of GetTextPath unwraps it and calls the template, which picks the array
 * through EventTextFileGroup and takes the element at the value's number. Position alone ties a
 * value to its path, so both lists must change together. A new group needs an enumeration, an
 * array, an entry in TextFileId and an EventTextFileGroup specialization; without the TextFileId
 * entry, AllPaths leaves its scripts out.
 */
#pragma once
// The catalogue of speech scripts: one enumeration per folder under "SpeechText/", each value
// naming one script by its number. A value's path is the element of its group's array at that number.
// Names and paths follow the script assets' own spellings (Cansel, Dismisal, Infomation, Ricruit,
// Speach, Goverment, Expence = cancel, dismissal, information, recruit, speech, government,
// expense): the paths are the asset names, so neither is corrected.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Everything inside is static or a type, so objects of this class carry no data. The enumerations
// are scoped, which lets two groups share a value name: MAHJONG is 0 in MAHJONG_STATE but 6 in
// FACILITYOBJECT_STATE, and the two lead to different scripts.
class EventTextFile {
public:
    // The values carry no explicit numbers, so they count up from 0 as written: BAR_ALREADYCHARA
    // is 0 and BAR_YES is 4. Inserting one in the middle renumbers all that follow, and S_BAR_PATH
    // needs its new path at the same place; otherwise later values open a neighbour's script. The
    // same holds for the other enumerations here.
    enum class BAR_STATE {
        BAR_ALREADYCHARA,
        BAR_CANSEL,
        BAR_NEWCHARA,
        BAR_NO,
        BAR_YES,
    };
    // HOUSE_STUDY is 3 and its four variants take 4 to 7, so a further study variant placed beside
    // them moves both item values, now 8 and 9.
    enum class BUILDING_HOUSE_STATE {
        HOUSE_BREAKTIME,
        HOUSE_END,
        HOUSE_EVENT,
        HOUSE_STUDY,
        HOUSE_STUDY_ALLNIGHT,
        HOUSE_STUDY_NO,
        HOUSE_STUDY_NORMAL,
        HOUSE_STUDY_PLAY,
        HOUSE_USECHARACTERITEM,
        HOUSE_USEPLAYERITEM,
    };
    // The plain MAHJONG is first here, at 0, while COMPANYCHARACTER_STATE and FIELDCHARACTER_STATE
    // keep their plain value last.
    enum class MAHJONG_STATE {
        MAHJONG,
        MAHJONG_GO,
        MAHJONG_LOSE,
        MAHJONG_RUNAWAY,
        MAHJONG_WIN,
    };
    // END is 0 and START is 1, so a value-initialized SHOP_STATE names Shop_End, not Shop_Start.
    enum class SHOP_STATE {
        SHOP_END,
        SHOP_START,
    };
    // The BAD variants stand before the values they extend: LOSE_BAD is 3 and LOSE is 4, WIN_BAD
    // is 5 and WIN is 6. Swapping such a pair here alone would still compile and exchange the two
    // scripts. COMPANYCHARACTER_NONE is a real script at 8, not a marker for having none.
    enum class COMPANYCHARACTER_STATE {
        COMPANYCHARACTER_DRINK,
        COMPANYCHARACTER_DUTIES,
        COMPANYCHARACTER_EAT,
        COMPANYCHARACTER_MAHJONG_LOSE_BAD,
        COMPANYCHARACTER_MAHJONG_LOSE,
        COMPANYCHARACTER_MAHJONG_WIN_BAD,
        COMPANYCHARACTER_MAHJONG_WIN,
        COMPANYCHARACTER_MAHJONG,
        COMPANYCHARACTER_NONE,
        COMPANYCHARACTER_TALK,
        COMPANYCHARACTER,
    };
    // The plain DISSATISFACTION is 1, not 0: DISSATISFACTION_FOUNDING stands before it, and the
    // three DISMISAL values follow at 2 to 4.
    enum class DISSATISFACTION_STATE {
        DISSATISFACTION_FOUNDING,
        DISSATISFACTION,
        DISSATISFACTION_DISMISAL,
        DISSATISFACTION_DISMISAL_DO,
        DISSATISFACTION_DISMISAL_NO,
        DISSATISFACTION_GOAWAY,
        DISSATISFACTION_RELEASE,
    };
    // FIELDCHARACTER_DRINKNO at 0 and FIELDCHARACTER_NO at 2 are separate scripts, and the plain
    // FIELDCHARACTER closes the list at 4.
    enum class FIELDCHARACTER_STATE {
        FIELDCHARACTER_DRINKNO,
        FIELDCHARACTER_DRINKYES,
        FIELDCHARACTER_NO,
        FIELDCHARACTER_TALK,
        FIELDCHARACTER,
    };
    // Two values end in END: TELEPHONE_LIQUOR_END is 4 and names Telephone_Liquor_End, while
    // TELEPHONE_LIQUOR_LOOP_END is 8 and names Telephone_Liquor_Loop_End.
    enum class TELEPHONE_STATE {
        TELEPHONE_INVITATION,
        TELEPHONE_INVITATION_MISS,
        TELEPHONE_INVITATION_SUCCESS,
        TELEPHONE_LIQUOR,
        TELEPHONE_LIQUOR_END,
        TELEPHONE_LIQUOR_LOOP,
        TELEPHONE_LIQUOR_LOOP_CONTINUE,
        TELEPHONE_LIQUOR_LOOP_DOWN,
        TELEPHONE_LIQUOR_LOOP_END,
    };
    // Clear and game-over scripts are separate types although both lie under EndEvent, so code
    // that accepts either has to take a TextFileId or be a template.
    enum class CLEAR_STATE {
        CLEAR_EMPLOYEE,
        CLEAR_FAVORITE,
        CLEAR_MAHJONG,
        CLEAR_MONEY,
    };
    // GAMEOVER_NON_COMPANY is 3 and GAMEOVER_NON_EMPLOYEE is 4. Both have the same type, so the
    // compiler does not notice when one is passed for the other.
    enum class GAMEOVER_STATE {
        GAMEOVER_ALONE,
        GAMEOVER_DEBT,
        GAMEOVER_DOWN,
        GAMEOVER_NON_COMPANY,
        GAMEOVER_NON_EMPLOYEE,
    };
    // Several names repeat those of other groups, with paths in a different folder:
    // FACILITYOBJECT_STATE::FIELDCHARACTER is 2, whereas FIELDCHARACTER_STATE::FIELDCHARACTER is 4
    // and lies under CharaEvent. The enumeration in front of the name is what selects the script.
    enum class FACILITYOBJECT_STATE {
        BAR,
        COMPANY,
        FIELDCHARACTER,
        HOME_BREAKTIME,
        HOME_STUDY,
        HOME_USEITEM,
        MAHJONG,
        SHOP,
    };
    // GOVERNMENTOFFICE_DOWNBAR_FOUNDING_COMPANY is 5 and stands apart from the two values that
    // begin with COMPANY, at 2 and 3.
    enum class GOVERNMENTOFFICE_DOWNBAR_STATE {
        GOVERNMENTOFFICE_DOWNBAR_ACTION_DISPATCH_PART,
        GOVERNMENTOFFICE_DOWNBAR_ACTION_ITEM_STATUS,
        GOVERNMENTOFFICE_DOWNBAR_COMPANY_INFOMATION,
        GOVERNMENTOFFICE_DOWNBAR_COMPANY_RICRUIT,
        GOVERNMENTOFFICE_DOWNBAR_EMPLOYEE,
        GOVERNMENTOFFICE_DOWNBAR_FOUNDING_COMPANY,
        GOVERNMENTOFFICE_DOWNBAR_SETTING,
    };
    // Not to be confused with FOUNDINGSTORY_STATE, whose scripts lie under MainStory: these four
    // belong to the GovernmentOffice folder. DEMERIT is 0 and MERIT is 3.
    enum class GOVERNMENTOFFICE_FOUNDING_STATE {
        GOVERNMENTOFFICE_FOUNDING_DEMERIT,
        GOVERNMENTOFFICE_FOUNDING_DESCRIPTION,
        GOVERNMENTOFFICE_FOUNDING_INDICATION,
        GOVERNMENTOFFICE_FOUNDING_MERIT,
    };
    // GOVERNMENTOFFICE_STATUS_MAIN is 4, in among the single statuses, so a loop over those cannot
    // simply leave out the first or last number.
    enum class GOVERNMENTOFFICE_STATUS_STATE {
        GOVERNMENTOFFICE_STATUS_CHARISMA,
        GOVERNMENTOFFICE_STATUS_FAVORITE,
        GOVERNMENTOFFICE_STATUS_LIQUOR,
        GOVERNMENTOFFICE_STATUS_MAHJONGPOWER,
        GOVERNMENTOFFICE_STATUS_MAIN,
        GOVERNMENTOFFICE_STATUS_VITAL,
    };
    // MONEY is 0 although the group's name puts time first; ROLETIME and TIMESPEED follow as 1 and
    // 2.
    enum class GOVERNMENTOFFICE_TIMEMONEY_STATE {
        GOVERNMENTOFFICE_TIMEMONEY_MONEY,
        GOVERNMENTOFFICE_TIMEMONEY_ROLETIME,
        GOVERNMENTOFFICE_TIMEMONEY_TIMESPEED,
    };
    // GOVERNMENTOFFICE_STATUS is one value here, 2, for the script GovernmentOffice-Status. The
    // scripts inside the GovernmentOffice_Status folder have a type of their own,
    // GOVERNMENTOFFICE_STATUS_STATE.
    enum class GOVERNMENTOFFICE_STATE {
        GOVERNMENTOFFICE_END,
        GOVERNMENTOFFICE_QUESTION,
        GOVERNMENTOFFICE_STATUS,
        GOVERNMENTOFFICE,
    };
    // MEET is last, at 4, behind both CONSULTATION and both END values. The number only locates a
    // path and must not be read as progress through a story.
    enum class ADASTORY_STATE {
        ADASTORY_CONSULTATION_FIRST,
        ADASTORY_CONSULTATION_SECOND,
        ADASTORY_END_FIRST,
        ADASTORY_END_SECOND,
        ADASTORY_MEET,
    };
    // FOUNDINGEND_IBESPEACH at 2 precedes the plain FOUNDINGEND at 3, so the shorter name is not
    // the first of its pair.
    enum class FOUNDINGSTORY_STATE {
        FOUNDINGBOSSFRIENDLY,
        FOUNDINGBOSSHATE,
        FOUNDINGEND_IBESPEACH,
        FOUNDINGEND,
        FOUNDINGFRIEND_EMPLOYED,
        FOUNDINGFRIEND_UNEMPLOYED,
        FOUNDINGPLAY,
        FOUNDINGSTAND,
        FOUNDINGWARNING,
    };
    // Each ANSWER stands directly before the value it extends: PERSUASION_ANSWER is 2 and
    // PERSUASION is 3, SOLICITATION_ANSWER is 7 and SOLICITATION is 8. Adding one to a value
    // therefore does not lead from a question to its answer.
    enum class IBESTORY_STATE {
        IBESTORY_FIRSTGOEVENT,
        IBESTORY_MEET,
        IBESTORY_PERSUASION_ANSWER,
        IBESTORY_PERSUASION,
        IBESTORY_QUESTION_FAILED,
        IBESTORY_REMEET,
        IBESTORY_RETIREMENT,
        IBESTORY_SOLICITATION_ANSWER,
        IBESTORY_SOLICITATION,
    };
    // END_FIRST is 0 here, 1 in IKAWASTORY_STATE and 2 in ADASTORY_STATE, so a bare number taken
    // from one story means something else in another.
    enum class ICHISTORY_STATE {
        ICHISTORY_END_FIRST,
        ICHISTORY_END_SECOND,
        ICHISTORY_MEET,
        ICHISTORY_PERSUASION_FIRST,
        ICHISTORY_PERSUASION_SECOND,
    };
    // There is a single CONSULTATION here, at 0, where ADASTORY_STATE has a first and a second.
    enum class IKAWASTORY_STATE {
        IKAWASTORY_CONSULTATION,
        IKAWASTORY_END_FIRST,
        IKAWASTORY_END_SECOND,
        IKAWASTORY_MEET,
    };
    // A group of one: the sole valid number is 0, and any other gives an empty path.
    enum class SUBCHARACTER_STATE {
        MKAMIADDPHONETSAWA,
    };
    // Each END comes before its START: the bar pair is 0 and 1, the GOVERMENTOFFICE pair 2 and 3.
    // TUTORIALMORNING is 4.
    enum class TUTORIALSTORY_STATE {
        TUTORIALBAR_END,
        TUTORIALBAR_START,
        TUTORIALGOVERMENTOFFICE_END,
        TUTORIALGOVERMENTOFFICE_START,
        TUTORIALMORNING,
    };
    // Each TALK value precedes the one it extends: END_TALK is 0 and END is 1, FIRST_TALK is 3 and
    // FIRST is 4, SECOND_TALK is 8 and SECOND is 9.
    enum class YHISASTORY_STATE {
        YHISASTORY_END_TALK,
        YHISASTORY_END,
        YHISASTORY_FAREWELL,
        YHISASTORY_FIRST_TALK,
        YHISASTORY_FIRST,
        YHISASTORY_GO_BAR,
        YHISASTORY_REFUSE,
        YHISASTORY_RETIREMENT,
        YHISASTORY_SECOND_TALK,
        YHISASTORY_SECOND,
    };
    // The plain value is 0, NO is 1 and YES is 2, so a bool cast to this type does not select the
    // answer: true would give NO.
    enum class EXPENCE_STATE {
        PLAYERPRESIDENT_EXPENCE,
        PLAYERPRESIDENT_EXPENCE_NO,
        PLAYERPRESIDENT_EXPENCE_YES,
    };
    // FAILED is 1 and SUCCESS is 3 here, but 0 and 2 in TRANSACTION_STATE, so a result number
    // cannot be shared between the two groups.
    enum class RECRUIT_STATE {
        RECRUIT_CHARASPEACH,
        RECRUIT_FAILED,
        RECRUIT_START,
        RECRUIT_SUCCESS,
        RECRUIT_TRY,
    };
    // YES has no matching NO in this group; at 3 it is the highest valid number.
    enum class TRANSACTION_STATE {
        TRANSACTION_FAILED,
        TRANSACTION_START,
        TRANSACTION_SUCCESS,
        TRANSACTION_YES,
    };
    // A NOMONEY variant follows directly after the value it extends: SECOND is 1 and 2, THIRD is 3
    // and 4, GODRINKING is 5 and 6. BOSSDRINKINGFIRST has no such variant, so adding one is no
    // general way to reach it: 0 + 1 is BOSSDRINKINGSECOND.
    enum class BOSSDRINKING_STATE {
        BOSSDRINKINGFIRST,
        BOSSDRINKINGSECOND,
        BOSSDRINKINGSECOND_NOMONEY,
        BOSSDRINKINGTHIRD,
        BOSSDRINKINGTHIRD_NOMONEY,
        GODRINKING,
        GODRINKING_NOMONEY,
        NODRINKING,
    };
    // PARTCHOICE is 0 and PARTSTART is 2, so a value-initialized UNEMPLOYEE_STATE names the
    // PartChoice script.
    enum class UNEMPLOYEE_STATE {
        PLAYERWORK_UNEMPLOYEE_PARTCHOICE,
        PLAYERWORK_UNEMPLOYEE_PARTEND,
        PLAYERWORK_UNEMPLOYEE_PARTSTART,
    };
    // Separate from WORKING_STATE although both lie under PlayerWork: number 0 is MENTALDOWN here
    // and FOUNDINGPAYDAY there.
    enum class WORKEVENT_STATE {
        PLAYERWORK_EVENT_MENTALDOWN,
        PLAYERWORK_EVENT_PHYSICALDOWN,
    };
    // The payday values are 0, 1 and 3, with RETIREMENT between them at 2. DANGER, SAFETY and
    // WARNING are 4, 5 and 6, which is not an order of severity, so they must not be compared by
    // size.
    enum class WORKING_STATE {
        FOUNDINGPAYDAY,
        PAYDAY,
        RETIREMENT,
        UNEMPLOYEEPAYDAY,
        WORKINGDANGER,
        WORKINGSAFETY,
        WORKINGWARNING,
    };

    // The size is written out and has to equal the number of values in the enumeration. One path
    // too many does not compile, but one too few leaves an empty string_view at the end, and
    // GetTextPath then returns an empty path for the last value.
    static constexpr std::array<std::string_view, 5> S_BAR_PATH{
        "SpeechText/Building/Bar/Bar_alreadychara", "SpeechText/Building/Bar/Bar_cansel",
        "SpeechText/Building/Bar/Bar_newchara",     "SpeechText/Building/Bar/Bar_no",
        "SpeechText/Building/Bar/Bar_yes",
    };
    // The folder is Building_House inside Building, while the file names start with House alone.
    static constexpr std::array<std::string_view, 10> S_BUILDING_HOUSE_PATH{
        "SpeechText/Building/Building_House/House_BreakTime",
        "SpeechText/Building/Building_House/House_End",
        "SpeechText/Building/Building_House/House_Event",
        "SpeechText/Building/Building_House/House_Study",
        "SpeechText/Building/Building_House/House_Study_AllNight",
        "SpeechText/Building/Building_House/House_Study_No",
        "SpeechText/Building/Building_House/House_Study_Normal",
        "SpeechText/Building/Building_House/House_Study_Play",
        "SpeechText/Building/Building_House/House_UseCharacterItem",
        "SpeechText/Building/Building_House/House_UsePlayerItem",
    };
    static constexpr std::array<std::string_view, 5> S_MAHJONG_PATH{
        "SpeechText/Building/Mahjong/Mahjong",      "SpeechText/Building/Mahjong/Mahjong_go",
        "SpeechText/Building/Mahjong/Mahjong_lose", "SpeechText/Building/Mahjong/Mahjong_runaway",
        "SpeechText/Building/Mahjong/Mahjong_win",
    };
    static constexpr std::array<std::string_view, 2> S_SHOP_PATH{
        "SpeechText/Building/Shop/Shop_End",
        "SpeechText/Building/Shop/Shop_Start",
    };
    static constexpr std::array<std::string_view, 11> S_COMPANYCHARACTER_PATH{
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Drink",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Duties",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Eat",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Mahjong-Lose-Bad",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Mahjong-Lose",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Mahjong-Win-Bad",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Mahjong-Win",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Mahjong",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-None",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Talk",
        "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter",
    };
    // The first path has a hyphen before its last word and the later ones an underscore, so a path
    // cannot be composed from the value's name.
    static constexpr std::array<std::string_view, 7> S_DISSATISFACTION_PATH{
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction-Founding",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_Do",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_No",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_GoAway",
        "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Release",
    };
    static constexpr std::array<std::string_view, 5> S_FIELDCHARACTER_PATH{
        "SpeechText/CharaEvent/FieldCharacter/FieldCharacter-DrinkNo",
        "SpeechText/CharaEvent/FieldCharacter/FieldCharacter-DrinkYes",
        "SpeechText/CharaEvent/FieldCharacter/FieldCharacter-No",
        "SpeechText/CharaEvent/FieldCharacter/FieldCharacter-Talk",
        "SpeechText/CharaEvent/FieldCharacter/FieldCharacter",
    };
    // The third path ends in a lower-case success, unlike its neighbours. GetTextPath passes the
    // spelling on unchanged, so letter case has to match the asset.
    static constexpr std::array<std::string_view, 9> S_TELEPHONE_PATH{
        "SpeechText/CharaEvent/Telephone/Telephone_Invitation",
        "SpeechText/CharaEvent/Telephone/Telephone_Invitation_Miss",
        "SpeechText/CharaEvent/Telephone/Telephone_Invitation_success",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor_End",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop_Continue",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop_Down",
        "SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop_End",
    };
    static constexpr std::array<std::string_view, 4> S_CLEAR_PATH{
        "SpeechText/EndEvent/Clear/Clear_Employee",
        "SpeechText/EndEvent/Clear/Clear_Favorite",
        "SpeechText/EndEvent/Clear/Clear_Mahjong",
        "SpeechText/EndEvent/Clear/Clear_Money",
    };
    static constexpr std::array<std::string_view, 5> S_GAMEOVER_PATH{
        "SpeechText/EndEvent/GameOver/GameOver_Alone",
        "SpeechText/EndEvent/GameOver/GameOver_Debt",
        "SpeechText/EndEvent/GameOver/GameOver_Down",
        "SpeechText/EndEvent/GameOver/GameOver_Non_Company",
        "SpeechText/EndEvent/GameOver/GameOver_Non_Employee",
    };
    // These lie below Facility/GovernmentOffice: element 6 is FacilityObject/Mahjong, not the
    // Building/Mahjong/Mahjong of S_MAHJONG_PATH.
    static constexpr std::array<std::string_view, 8> S_FACILITYOBJECT_PATH{
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Bar",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Company",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/FieldCharacter",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Home_BreakTime",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Home_Study",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Home_UseItem",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Mahjong",
        "SpeechText/Facility/GovernmentOffice/FacilityObject/Shop",
    };
    // Adjacent string literals join into one element, so commas and not lines separate the
    // entries: twelve literals make seven paths. A comma after a folder part would split a path
    // and exceed the size of 7, which does not compile.
    static constexpr std::array<std::string_view, 7> S_GOVERNMENTOFFICE_DOWNBAR_PATH{
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/"
        "GovernmentOffice_DownBar_Action_Dispatch_Part",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/"
        "GovernmentOffice_DownBar_Action_Item_Status",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/"
        "GovernmentOffice_DownBar_Company_Infomation",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/"
        "GovernmentOffice_DownBar_Company_Ricruit",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/GovernmentOffice_DownBar_Employee",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/"
        "GovernmentOffice_DownBar_Founding-Company",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_DownBar/GovernmentOffice_DownBar_Setting",
    };
    // The folder is written with an underscore and the files with hyphens, unlike the TimeMoney
    // group, whose file names keep the underscore.
    static constexpr std::array<std::string_view, 4> S_GOVERNMENTOFFICE_FOUNDING_PATH{
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Founding/GovernmentOffice-Founding-Demerit",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Founding/"
        "GovernmentOffice-Founding-Description",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Founding/GovernmentOffice-Founding-Indication",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Founding/GovernmentOffice-Founding-Merit",
    };
    static constexpr std::array<std::string_view, 6> S_GOVERNMENTOFFICE_STATUS_PATH{
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-Charisma",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-Favorite",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-Liquor",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-MahjongPower",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-Main",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_Status/GovernmentOffice-Status-Vital",
    };
    static constexpr std::array<std::string_view, 3> S_GOVERNMENTOFFICE_TIMEMONEY_PATH{
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_TimeMoney/GovernmentOffice_TimeMoney_Money",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_TimeMoney/GovernmentOffice_TimeMoney_RoleTime",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice_TimeMoney/"
        "GovernmentOffice_TimeMoney_TimeSpeed",
    };
    // The last element repeats the folder's name as a file name, so
    // GovernmentOffice/GovernmentOffice is a complete script path and not a folder.
    static constexpr std::array<std::string_view, 4> S_GOVERNMENTOFFICE_PATH{
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice-End",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice-Question",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice-Status",
        "SpeechText/Facility/GovernmentOffice/GovernmentOffice",
    };
    static constexpr std::array<std::string_view, 5> S_ADASTORY_PATH{
        "SpeechText/MainStory/AdaStory/AdaStory-Consultation-First",
        "SpeechText/MainStory/AdaStory/AdaStory-Consultation-Second",
        "SpeechText/MainStory/AdaStory/AdaStory-End-First",
        "SpeechText/MainStory/AdaStory/AdaStory-End-Second",
        "SpeechText/MainStory/AdaStory/AdaStory-Meet",
    };
    static constexpr std::array<std::string_view, 9> S_FOUNDINGSTORY_PATH{
        "SpeechText/MainStory/FoundingStory/FoundingBossFriendly",
        "SpeechText/MainStory/FoundingStory/FoundingBossHate",
        "SpeechText/MainStory/FoundingStory/FoundingEnd-IbeSpeach",
        "SpeechText/MainStory/FoundingStory/FoundingEnd",
        "SpeechText/MainStory/FoundingStory/FoundingFriend-Employed",
        "SpeechText/MainStory/FoundingStory/FoundingFriend-Unemployed",
        "SpeechText/MainStory/FoundingStory/FoundingPlay",
        "SpeechText/MainStory/FoundingStory/FoundingStand",
        "SpeechText/MainStory/FoundingStory/FoundingWarning",
    };
    static constexpr std::array<std::string_view, 9> S_IBESTORY_PATH{
        "SpeechText/MainStory/IbeStory/IbeStory-FirstGoEvent",
        "SpeechText/MainStory/IbeStory/IbeStory-Meet",
        "SpeechText/MainStory/IbeStory/IbeStory-Persuasion-Answer",
        "SpeechText/MainStory/IbeStory/IbeStory-Persuasion",
        "SpeechText/MainStory/IbeStory/IbeStory-Question-Failed",
        "SpeechText/MainStory/IbeStory/IbeStory-ReMeet",
        "SpeechText/MainStory/IbeStory/IbeStory-Retirement",
        "SpeechText/MainStory/IbeStory/IbeStory-Solicitation-Answer",
        "SpeechText/MainStory/IbeStory/IbeStory-Solicitation",
    };
    static constexpr std::array<std::string_view, 5> S_ICHISTORY_PATH{
        "SpeechText/MainStory/IchiStory/IchiStory-End-First",
        "SpeechText/MainStory/IchiStory/IchiStory-End-Second",
        "SpeechText/MainStory/IchiStory/IchiStory-Meet",
        "SpeechText/MainStory/IchiStory/IchiStory-Persuasion-First",
        "SpeechText/MainStory/IchiStory/IchiStory-Persuasion-Second",
    };
    static constexpr std::array<std::string_view, 4> S_IKAWASTORY_PATH{
        "SpeechText/MainStory/IkawaStory/IkawaStory-Consultation",
        "SpeechText/MainStory/IkawaStory/IkawaStory-End-First",
        "SpeechText/MainStory/IkawaStory/IkawaStory-End-Second",
        "SpeechText/MainStory/IkawaStory/IkawaStory-Meet",
    };
    static constexpr std::array<std::string_view, 1> S_SUBCHARACTER_PATH{
        "SpeechText/MainStory/SubCharacter/MkamiAddPhoneTsawa",
    };
    static constexpr std::array<std::string_view, 5> S_TUTORIALSTORY_PATH{
        "SpeechText/MainStory/TutorialStory/TutorialBar-End",
        "SpeechText/MainStory/TutorialStory/TutorialBar-Start",
        "SpeechText/MainStory/TutorialStory/TutorialGovermentOffice-End",
        "SpeechText/MainStory/TutorialStory/TutorialGovermentOffice-Start",
        "SpeechText/MainStory/TutorialStory/TutorialMorning",
    };
    static constexpr std::array<std::string_view, 10> S_YHISASTORY_PATH{
        "SpeechText/MainStory/YhisaStory/YhisaStory-End-Talk",
        "SpeechText/MainStory/YhisaStory/YhisaStory-End",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Farewell",
        "SpeechText/MainStory/YhisaStory/YhisaStory-First-Talk",
        "SpeechText/MainStory/YhisaStory/YhisaStory-First",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Go-Bar",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Refuse",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Retirement",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Second-Talk",
        "SpeechText/MainStory/YhisaStory/YhisaStory-Second",
    };
    static constexpr std::array<std::string_view, 3> S_EXPENCE_PATH{
        "SpeechText/PlayerPresident/Expence/PlayerPresident_Expence",
        "SpeechText/PlayerPresident/Expence/PlayerPresident_Expence_No",
        "SpeechText/PlayerPresident/Expence/PlayerPresident_Expence_Yes",
    };
    static constexpr std::array<std::string_view, 5> S_RECRUIT_PATH{
        "SpeechText/PlayerPresident/Recruit/Recruit-CharaSpeach",
        "SpeechText/PlayerPresident/Recruit/Recruit-Failed",
        "SpeechText/PlayerPresident/Recruit/Recruit-Start",
        "SpeechText/PlayerPresident/Recruit/Recruit-Success",
        "SpeechText/PlayerPresident/Recruit/Recruit-Try",
    };
    static constexpr std::array<std::string_view, 4> S_TRANSACTION_PATH{
        "SpeechText/PlayerPresident/Transaction/Transaction-Failed",
        "SpeechText/PlayerPresident/Transaction/Transaction-Start",
        "SpeechText/PlayerPresident/Transaction/Transaction-Success",
        "SpeechText/PlayerPresident/Transaction/Transaction-Yes",
    };
    static constexpr std::array<std::string_view, 8> S_BOSSDRINKING_PATH{
        "SpeechText/PlayerWork/BossDrinking/BossDrinkingFirst",
        "SpeechText/PlayerWork/BossDrinking/BossDrinkingSecond",
        "SpeechText/PlayerWork/BossDrinking/BossDrinkingSecond_NoMoney",
        "SpeechText/PlayerWork/BossDrinking/BossDrinkingThird",
        "SpeechText/PlayerWork/BossDrinking/BossDrinkingThird_NoMoney",
        "SpeechText/PlayerWork/BossDrinking/GoDrinking",
        "SpeechText/PlayerWork/BossDrinking/GoDrinking_NoMoney",
        "SpeechText/PlayerWork/BossDrinking/NoDrinking",
    };
    static constexpr std::array<std::string_view, 3> S_UNEMPLOYEE_PATH{
        "SpeechText/PlayerWork/Unemployee/PlayerWork-Unemployee-PartChoice",
        "SpeechText/PlayerWork/Unemployee/PlayerWork-Unemployee-PartEnd",
        "SpeechText/PlayerWork/Unemployee/PlayerWork-Unemployee-PartStart",
    };
    static constexpr std::array<std::string_view, 2> S_WORKEVENT_PATH{
        "SpeechText/PlayerWork/WorkEvent/PlayerWork-Event-MentalDown",
        "SpeechText/PlayerWork/WorkEvent/PlayerWork-Event-PhysicalDown",
    };
    // Two paths share a line here and are counted from left to right: WorkingDanger is element 4
    // and WorkingSafety is element 5.
    static constexpr std::array<std::string_view, 7> S_WORKING_PATH{
        "SpeechText/PlayerWork/Working/FoundingPayDay", "SpeechText/PlayerWork/Working/PayDay",
        "SpeechText/PlayerWork/Working/Retirement",     "SpeechText/PlayerWork/Working/UnemployeePayDay",
        "SpeechText/PlayerWork/Working/WorkingDanger",  "SpeechText/PlayerWork/Working/WorkingSafety",
        "SpeechText/PlayerWork/Working/WorkingWarning",
    };

    // Any script identifier, kept together with its enumeration.
    using TextFileId =
        std::variant<BAR_STATE, BUILDING_HOUSE_STATE, MAHJONG_STATE, SHOP_STATE, COMPANYCHARACTER_STATE,
                     DISSATISFACTION_STATE, FIELDCHARACTER_STATE, TELEPHONE_STATE, CLEAR_STATE,
                     GAMEOVER_STATE, FACILITYOBJECT_STATE, GOVERNMENTOFFICE_DOWNBAR_STATE,
                     GOVERNMENTOFFICE_FOUNDING_STATE, GOVERNMENTOFFICE_STATUS_STATE,
                     GOVERNMENTOFFICE_TIMEMONEY_STATE, GOVERNMENTOFFICE_STATE, ADASTORY_STATE,
                     FOUNDINGSTORY_STATE, IBESTORY_STATE, ICHISTORY_STATE, IKAWASTORY_STATE,
                     SUBCHARACTER_STATE, TUTORIALSTORY_STATE, YHISASTORY_STATE, EXPENCE_STATE, RECRUIT_STATE,
                     TRANSACTION_STATE, BOSSDRINKING_STATE, UNEMPLOYEE_STATE, WORKEVENT_STATE, WORKING_STATE>;

    // The path of a value; empty for a number outside its enumeration.
    template <class T>
    static std::string GetTextPath(T state);
    // Chosen for an argument that is already a TextFileId, since a non-template wins over an
    // equally good template. A plain enumeration value fits the template exactly and goes there
    // without being wrapped first.
    static std::string GetTextPath(const TextFileId& id);
    // Every path of the catalogue, group by group in declaration order.
    static std::vector<std::string> AllPaths();
};

// Maps each script enumeration to its path array; only these types have paths.
template <class T>
struct EventTextFileGroup {
    // The answer for a type without a specialization. There is no paths member here, so code must
    // check known, or the concept built on it, before it touches paths.
    static constexpr bool known = false;
};
// The specializations stand after the class because they name its enumerations and arrays, which
// have to be declared first.
template <>
struct EventTextFileGroup<EventTextFile::BAR_STATE> {
    static constexpr bool known = true;
    // A reference, so the array is not copied, and its deduced type keeps the length: 5 elements
    // here and 10 in the next mapping under the same member name.
    static constexpr const auto& paths = EventTextFile::S_BAR_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::BUILDING_HOUSE_STATE> {
    // A full specialization takes over nothing from the primary template, so each one sets known
    // again. Without it the concept is false for the type and GetTextPath refuses to compile.
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_BUILDING_HOUSE_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::MAHJONG_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_MAHJONG_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::SHOP_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_SHOP_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::COMPANYCHARACTER_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_COMPANYCHARACTER_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::DISSATISFACTION_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_DISSATISFACTION_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::FIELDCHARACTER_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_FIELDCHARACTER_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::TELEPHONE_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_TELEPHONE_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::CLEAR_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_CLEAR_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::GAMEOVER_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GAMEOVER_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::FACILITYOBJECT_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_FACILITYOBJECT_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::GOVERNMENTOFFICE_DOWNBAR_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GOVERNMENTOFFICE_DOWNBAR_PATH;
};
// Pairing this type with S_FOUNDINGSTORY_PATH by mistake would still compile, because nothing
// compares the array's length with the number of values.
template <>
struct EventTextFileGroup<EventTextFile::GOVERNMENTOFFICE_FOUNDING_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GOVERNMENTOFFICE_FOUNDING_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::GOVERNMENTOFFICE_STATUS_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GOVERNMENTOFFICE_STATUS_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::GOVERNMENTOFFICE_TIMEMONEY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GOVERNMENTOFFICE_TIMEMONEY_PATH;
};
// The short name belongs to the four scripts directly in the GovernmentOffice folder; its
// subfolders are mapped separately above.
template <>
struct EventTextFileGroup<EventTextFile::GOVERNMENTOFFICE_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_GOVERNMENTOFFICE_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::ADASTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_ADASTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::FOUNDINGSTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_FOUNDINGSTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::IBESTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_IBESTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::ICHISTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_ICHISTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::IKAWASTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_IKAWASTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::SUBCHARACTER_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_SUBCHARACTER_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::TUTORIALSTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_TUTORIALSTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::YHISASTORY_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_YHISASTORY_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::EXPENCE_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_EXPENCE_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::RECRUIT_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_RECRUIT_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::TRANSACTION_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_TRANSACTION_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::BOSSDRINKING_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_BOSSDRINKING_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::UNEMPLOYEE_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_UNEMPLOYEE_PATH;
};
// Two paths only, so static_cast<WORKEVENT_STATE>(2) has an accepted type and still yields an
// empty path.
template <>
struct EventTextFileGroup<EventTextFile::WORKEVENT_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_WORKEVENT_PATH;
};
template <>
struct EventTextFileGroup<EventTextFile::WORKING_STATE> {
    static constexpr bool known = true;
    static constexpr const auto& paths = EventTextFile::S_WORKING_PATH;
};

// Matches the bare enumeration only. A const or reference type is not known, which is why
// EventModalManager::IsScriptId strips those first, and TextFileId itself does not match either. A
// new specialization has to come before the first check of its type.
template <class T>
concept EventTextFileState = EventTextFileGroup<T>::known;

// Defined down here because the body needs the specializations above. HOUSE_STUDY_NO, for example,
// selects S_BUILDING_HOUSE_PATH, becomes index 5 and returns
// "SpeechText/Building/Building_House/House_Study_No".
template <class T>
std::string EventTextFile::GetTextPath(T state) {
    // Stops a wrong type with a readable message at compile time. EventModalManager avoids
    // reaching it by testing IsScriptId before it calls.
    static_assert(EventTextFileState<T>, "only the script enumerations of EventTextFile have paths");
    const auto& paths = EventTextFileGroup<T>::paths;
    // A negative number turns into a very large index here, so the single upper-bound test below
    // catches it as well.
    const auto index = static_cast<std::size_t>(state);
    // static_cast<SHOP_STATE>(2) gives index 2 against a size of 2 and ends here. Callers have to
    // treat the empty string as no script.
    if (index >= paths.size()) return {};
    // The table holds views of string literals; the caller receives a string of its own.
    return std::string(paths[index]);
}
