// The texts shown for a binding: a key's name, a joystick axis's name and a
// gamepad button's name in the pad labelling the player chose. Letters,
// digits and punctuation are the characters themselves; every other name
// comes from the language file's "Buttons" section.

namespace {

struct KeyName {
    double code;
    const char* text;
};

// The punctuation keys of the main block.
const KeyName PUNCTUATION[] = {
    {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
    {192, "`"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
};

// The named keys, looked up in the language file.
const KeyName NAMED[] = {
    {8, "Backspace"},     {9, "Tab"},           {13, "Enter"},        {16, "Shift"},       {17, "Control"},
    {18, "Alt"},          {19, "Pause"},        {27, "Escape"},       {32, "SpaceBar"},    {33, "PageUp"},
    {34, "PageDown"},     {35, "End"},          {36, "Home"},         {37, "Left"},        {38, "Up"},
    {39, "Right"},        {40, "Down"},         {45, "Insert"},       {46, "Delete"},      {93, "Menu"},
    {96, "NumPad0"},      {97, "NumPad1"},      {98, "NumPad2"},      {99, "NumPad3"},     {100, "NumPad4"},
    {101, "NumPad5"},     {102, "NumPad6"},     {103, "NumPad7"},     {104, "NumPad8"},    {105, "NumPad9"},
    {106, "NumPadMult"},  {107, "NumPadPlus"},  {109, "NumPadMinus"}, {110, "NumPadDot"},  {111, "NumPadDivide"},
    {144, "NumLk"},       {145, "ScrollLock"},  {160, "LShift"},      {161, "RShift"},     {162, "LControl"},
    {163, "RControl"},    {164, "AltLeft"},     {165, "AltRight"},
};

const char* const AXIS_KEYS[] = {"XAxis", "YAxis", "ZAxis", "RAxis", "UAxis", "VAxis", "POV", "POV"};

// One labelling's entry for each button in the scripts' order: a fixed text,
// or a language key when `translated`.
struct Label {
    const char* text;
    bool translated;
};

const double LABEL_BUTTONS[] = {32769, 32770, 32771, 32772, 32773, 32774,
                                32775, 32776, 32779, 32780, 32778, 32777};

const Label XBOX[] = {{"A", false},     {"B", false},      {"X", false},     {"Y", false},
                      {"LB", true},     {"RB", true},      {"LT", true},     {"RT", true},
                      {"LStick", true}, {"RStick", true},  {"Start", true},  {"Back", true}};
const Label PLAYSTATION[] = {{"Cross", true},  {"Circle", true}, {"Square", true}, {"Triangle", true},
                             {"L1", true},     {"R1", true},     {"L2", true},     {"R2", true},
                             {"LStick", true}, {"RStick", true}, {"Start", true},  {"Select", true}};
const Label THIRD[] = {{"B", false},            {"A", false},             {"Y", false},      {"X", false},
                       {"LeftShoulder", true},  {"RightShoulder", true},  {"ZL", true},      {"ZR", true},
                       {"LStick", true},        {"RStick", true},         {"Start", true},   {"Select", true}};

DynValue* ButtonLabel(rt::Ctx& c, const Label (&labels)[12]) {
    const rt::Val button = c.arg(0);
    for (int i = 0; i < 12; ++i) {
        if (!(button == LABEL_BUTTONS[i])) continue;
        if (!labels[i].translated) {
            MARK(c); return c.ret(labels[i].text);
        }
        MARK(c); return c.ret(scr::get_text(c, "Buttons", labels[i].text));
    }
    MARK(c); return c.ret("");
}

}  // namespace

DynValue* qvl_Script_get_keyname(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_keyname", result, argc, args};
    const rt::Val key = c.arg(0);
    for (int code = 65; code <= 90; ++code) {
        if (key == code) {
            MARK(c); return c.ret(bi::chr(c, code));
        }
    }
    for (int code = 48; code <= 57; ++code) {
        if (key == code) {
            MARK(c); return c.ret(bi::chr(c, code));
        }
    }
    for (const KeyName& k : PUNCTUATION) {
        if (key == k.code) {
            MARK(c); return c.ret(k.text);
        }
    }
    for (const KeyName& k : NAMED) {
        if (key == k.code) {
            MARK(c); return c.ret(scr::get_text(c, "Buttons", k.text));
        }
    }
    MARK(c); return c.ret(bi::string(c, key));
}

DynValue* qvl_Script_get_joyaxisname(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_joyaxisname", result, argc, args};
    const rt::Val axis = c.arg(0);
    for (int code = 0; code < 8; ++code) {
        if (axis == code) {
            MARK(c); return c.ret(scr::get_text(c, "Buttons", AXIS_KEYS[code]));
        }
    }
    return c.ret();
}

DynValue* qvl_Script_get_xjoybtnname(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_xjoybtnname", result, argc, args};
    // Below 0 the whole part and the floor differ, yet neither names a style.
    MARK(c); const rt::Val style = bi::floor(c, c.of(obj::oControl)[iv::mod_buttonsconfig]);
    if (style == 2 || style == 3) {
        MARK(c); return c.ret(scr::scr_controller_N(c, c.arg(0)));
    }
    if (style == 1) {
        MARK(c); return c.ret(scr::scr_controller_ps(c, c.arg(0)));
    }
    MARK(c); return c.ret(scr::scr_controller_xbox(c, c.arg(0)));
}

DynValue* qvl_Script_scr_controller_xbox(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_controller_xbox", result, argc, args};
    return ButtonLabel(c, XBOX);
}

DynValue* qvl_Script_scr_controller_ps(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_controller_ps", result, argc, args};
    return ButtonLabel(c, PLAYSTATION);
}

DynValue* qvl_Script_scr_controller_N(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_controller_N", result, argc, args};
    return ButtonLabel(c, THIRD);
}
