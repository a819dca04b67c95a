// The Bramwicks' look and voice: a baby's camouflage from the tile set of
// the ground it sits on, the debris it throws off, and a sound never played
// twice in a row; and the Tuvarn lure's variant for the room's area.

#include <string>

namespace {

const struct {
    const rt::Asset* tiles;
    const rt::Asset* baby;
} CAMOUFLAGE[] = {
    {&bg::tlRock1AN, &spr::sBramwick_tlRock1A},     {&bg::tlRock2NB, &spr::sBramwick_tlRock2A},
    {&bg::tlRock3B, &spr::sBramwick_tlRock3B},      {&bg::tlRock4A, &spr::sBramwick_tlRock4A},
    {&bg::tlRock4B, &spr::sBramwick_tlRock4B},      {&bg::tlRock5A, &spr::sBramwick_tlRock5A},
    {&bg::tlSurface1, &spr::sBramwick},             {&bg::tlSurface1Night, &spr::sBramwickNight},
    {&bg::tlSurface1Twilight, &spr::sBramwickTwilight}, {&bg::tlSurface2, &spr::sBramwick_tlSurface2},
    {&bg::tlPlant1NB, &spr::sBramwick_tlPlant1NB},  {&bg::tlPlant2NB, &spr::sBramwick_tlPlant2NB},
    {&bg::tlArea3Breed, &spr::sBramwick_tlArea3Breed}, {&bg::tlRock6A, &spr::sBramwick_tlRock6A},
    {&bg::tlBubbles, &spr::sBramwick_tlBubbles},    {&bg::tlBubbles2, &spr::sBramwick_tlBubbles2},
    {&bg::tlRock7A, &spr::sBramwick_tlRock7A},      {&bg::tlRock7B, &spr::sBramwick_tlRock7B},
};

const struct {
    const rt::Asset* baby;
    const rt::Asset* debris;
} DEBRIS[] = {
    {&spr::sBramwick, &spr::sDirtPiece},
    {&spr::sBramwickNight, &spr::sDirtPieceNight},
    {&spr::sBramwickTwilight, &spr::sDirtPieceTwilight},
    {&spr::sBramwick_Quindle, &spr::sRockPieceA3},
    {&spr::sBramwick_tlGreenCrystals, &spr::sRockPieceA3},
    {&spr::sBramwick_tlRock3A, &spr::sRockPieceA3},
    {&spr::sBramwick_tlArea3Breed, &spr::sPlantPieceA3Breed},
    {&spr::sBramwick_tlBubbles, &spr::sBubblesPiece1},
    {&spr::sBramwick_tlBubbles2, &spr::sBubblesPiece2},
    {&spr::sBramwick_tlPlant1NB, &spr::sPlantPieceNB1},
    {&spr::sBramwick_tlPlant2NB, &spr::sPlantPieceNB2},
    {&spr::sBramwick_tlRock1A, &spr::sRockPieceA1},
    {&spr::sBramwick_tlRock2A, &spr::sRockPieceA2},
    {&spr::sBramwick_tlRock3B, &spr::sRockPieceB3},
    {&spr::sBramwick_tlRock4A, &spr::sRockPieceA4},
    {&spr::sBramwick_tlRock4B, &spr::sRockPieceB4},
    {&spr::sBramwick_tlRock5A, &spr::sRockPieceA5},
    {&spr::sBramwick_tlRock6A, &spr::sRockPieceA6},
    {&spr::sBramwick_tlRock7A, &spr::sRockPieceA7},
    {&spr::sBramwick_tlRock7B, &spr::sRockPieceB7},
    {&spr::sBramwick_tlSurface2, &spr::sRockPieceSurface2},
};

// Two characters of the room's name from `from` (counting from 1).
rt::Val RoomChars(rt::Ctx& c, int from) {
    MARK(c); const rt::Val name = bi::room_get_name(c, c[bv::room]);
    MARK(c); const rt::Val first = bi::string_char_at(c, name, from);
    MARK(c); const rt::Val second = bi::string_char_at(c, name, from + 1);
    return first + second;
}

// The rock of rooms 16 to 23 of area 3 is crystal, now and then with a
// Quindle in it.
rt::Val Rock3A(rt::Ctx& c) {
    const rt::Val digits = RoomChars(c, 7);
    const char* text = digits.text();
    const bool number = text && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
    if (!number) return spr::sBramwick_tlRock3A;
    MARK(c); const rt::Val n = bi::real(c, digits);
    if (!(n >= 16 && n <= 23)) return spr::sBramwick_tlRock3A;
    MARK(c); const rt::Val r = bi::irandom(c, 99);
    return r > 14 ? rt::Val(spr::sBramwick_tlGreenCrystals) : rt::Val(spr::sBramwick_Quindle);
}

}  // namespace

DynValue* qvl_Script_baby_bramwick_sprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_baby_bramwick_sprite", result, argc, args};
    MARK(c); const rt::Val tile = scr::get_ground_tile(c, c.arg(0), c.arg(1));
    if (tile == -1) return c.ret(-1);
    MARK(c); const rt::Val tiles = bi::tile_get_background(c, tile);
    if (tiles == bg::tlRock3A) return c.ret(Rock3A(c));
    for (const auto& row : CAMOUFLAGE)
        if (tiles == *row.tiles) return c.ret(*row.baby);
    return c.ret(-1);
}

DynValue* qvl_Script_bramwick_particle_sprite(CInstance* self, CInstance* other, DynValue* result, int argc,
                                              DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_bramwick_particle_sprite", result, argc, args};
    const rt::Val sprite = c[bv::sprite_index];
    for (const auto& row : DEBRIS)
        if (sprite == *row.baby) return c.ret(*row.debris);
    return c.ret(-1);
}

// Draws again until the sound differs from the last one played.
DynValue* qvl_Script_play_bramwick_sound(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_play_bramwick_sound", result, argc, args};
    rt::Val s;
    do {
        MARK(c); s = bi::choose(c, snd::sndBramwick1, snd::sndBramwick2, snd::sndBramwick3);
    } while (s == c[gv::lastBramwickSound]);
    MARK(c); scr::sfx_play(c, s);
    MARK(c); c[gv::lastBramwickSound] = s;
    return c.ret();
}

DynValue* qvl_Script_tuvarn_get_lure(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_tuvarn_get_lure", result, argc, args};
    const rt::Val area = RoomChars(c, 5);
    const char* text = area.text();
    const std::string code = text ? text : "";
    if (code != "6a" && code != "6b") return c.ret(c.arg(0));
    MARK(c); const rt::Val name = bi::sprite_get_name(c, c.arg(0));
    const rt::Val variant = name + (code == "6a" ? "A6" : "A6b");
    MARK(c); return c.ret(bi::asset_get_index(c, variant));
}
