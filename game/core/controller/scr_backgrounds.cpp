// The parallax layers of the placed background object, filled from the
// table of background sets; the time-of-day variants of the surface rooms;
// and the light engine of dark rooms.

namespace {

// One layer of a background set: its background and the fields it sets;
// the others keep init_bg's values.
struct Layer {
    int set;
    const rt::Asset* background;
    double xratio, yratio, xoff, yoff;
    double xscale = 1;
    double tile = 1;
};

const Layer BACKGROUND_SETS[] = {
    {1, &bg::bgA0Sky, 0.97, 0.75, 0, 0},
    {1, &bg::bgA0Mountain, 0.75, 0.5, 1128, 480, 1, 0},
    {1, &bg::bgA0Mountain, 0.75, 0.5, 888, 598, 1, 0},
    {1, &bg::bgA0Mountain, 0.75, 0.5, 240, 480, -1, 0},
    {1, &bg::bgA0Mountain, 0.75, 0.5, 480, 598, -1, 0},
    {2, &bg::bgA0Sky, 0.97, 0.911, 0, -220},
    {2, &bg::bgA0Mountain, 0.5, 0.5, 240, -20, -1, 0},
    {2, &bg::bgA0Mountain, 0.5, 0.5, 479, 98, -1, 0},
    {3, &bg::bgA0Sky, 0.97, 0.911, 0, -220},
    {3, &bg::bgA0Mountain, 0.5, 0.75, 32, 100, 1, 0},
    {4, &bg::bgA0Cave1BG, 0.6, 0.6, 0, 16},
    {4, &bg::bgA0Cave1FG, 0.3, 0.3, 64, 30},
    {5, &bg::bgA0Cave2BG, 0.6, 0.6, 0, 16},
    {5, &bg::bgA0Cave2FG, 0.3, 0.3, 64, 30},
    {6, &bg::bgA0Cave3BG, 0.6, 0.6, 0, 16},
    {6, &bg::bgA0Cave3FG, 0.3, 0.3, 64, 30},
    {7, &bg::bgA0Cave4BG, 0.6, 0.6, 0, 16},
    {7, &bg::bgA0Cave4FG, 0.3, 0.3, 64, 30},
    {10, &bg::bgA1Brick, 0.25, 0.25, 0, 0},
    {11, &bg::bgA0Sky, 0.97, 0.75, 0, -212},
    {11, &bg::bgA1Canyon, 0.75, 0.75, 0, 0},
    {11, &bg::bgA0Cave1FG, 0.3, 0.3, 0, 0},
    {12, &bg::bgA1Save, 1, 1, 0, 0, 1, 0},
    {13, &bg::bgA1Temple, 0.25, 0.25, 0, 0},
    {14, &bg::bgA1Breed, 0.4, 0.4, 0, 0},
    {20, &bg::bgA2Brick, 0.25, 0.25, 0, 0},
    {21, &bg::bgA2PipesH, 0.3, 0.3, 0, 40},
    {22, &bg::bgA2PipesV, 0.3, 0.3, 0, 0},
    {23, &bg::bgA2Breed, 0.6, 0.6, 0, 0},
    {30, &bg::bgA3Brick, 0.25, 0.25, 0, 0},
    {31, &bg::bgA3FactoryBG, 0.9, 1, 0, 16},
    {31, &bg::bgA3Columns, 0.7, 0.7, 0, 0},
    {32, &bg::bgA3FactoryBG, 0.9, 1, 0, 16},
    {32, &bg::bgA3Columns, 0.7, 0.7, 0, 0},
    {32, &bg::bgA3FactoryFG, 0.4, 0.4, 0, 16},
    {35, &bg::bgA3LabCave, 0.25, 0.25, 0, 0},
    {36, &bg::bgA3MinesCave, 0.4, 0.4, 0, 0},
    {40, &bg::bgA4Tower, 0.25, 0.25, 0, 0},
    {41, &bg::bgA4TowerL1, 0.15, 0.15, 0, 0},
    {41, &bg::bgA4TowerL2, 0.3, 0.3, 0, 0},
    {41, &bg::bgA4TowerL3, 0.5, 0.5, 0, 0},
    {41, &bg::bgA4TowerL4, 0.7, 0.7, 0, 0},
    {41, &bg::bgA4TowerL5, 0.8, 0.8, 0, 0},
    {42, &bg::bgA4TowerL1, 0.15, 0.15, 240, 0},
    {42, &bg::bgA4TowerL2, 0.3, 0.3, 96, 0},
    {42, &bg::bgA4TowerL3, 0.5, 0.5, -16, 0},
    {42, &bg::bgA4TowerL4, 0.7, 0.7, -96, 0},
    {42, &bg::bgA4TowerL5, 0.8, 0.8, -224, 0},
    {50, &bg::bgA5Vertical, 0.3, 0.3, 0, 0},
    {51, &bg::bgA5Outside, 0.9, 0.95, 0, 0},
    {60, &bg::bgA6Cave, 0.3, 0.3, 0, 48},
    {61, &bg::bgA1Breed, 0.4, 0.4, 0, 0},
    {70, &bg::bgA7CaveBG, 0.6, 0.6, 0, 16},
    {70, &bg::bgA7CaveFG, 0.3, 0.3, 64, 30},
    {71, &bg::bgA7Lab, 0.5, 0.5, 0, 0},
    {72, &bg::bgA7Cave, 0.87, 0.86, 0, 0, 1, 0},
    {80, &bg::bgA0SkyTwilight, 0.98, 0.9, 0, -140},
    {80, &bg::bgA8DropShip, 0.75, 0.75, 1947, 95, 1, 0},
    {81, &bg::bgA8Corridor1, 0.2, 0.2, 0, 0},
    {82, &bg::bgA8Corridor2, 0.2, 0.2, 0, 48},
    {83, &bg::bgA8Corridor3, 0.2, 0.2, 0, 0},
    {84, &bg::bgA8Elevator, 0, 0, 160, 48, 1, 0},
    {84, &bg::bgA8Elevator, 0, 0, 160, 48, -1, 0},
    {84, &bg::bgA8Elevator, 0, 0, 160, 320, 1, 0},
    {84, &bg::bgA8Elevator, 0, 0, 160, 320, -1, 0},
    {85, &bg::bgA8Elevator, 0, 0, 160, 64, 1, 0},
    {85, &bg::bgA8Elevator, 0, 0, 160, 64, -1, 0},
    {85, &bg::bgA8Elevator, 0, 0, 160, 560, 1, 0},
    {85, &bg::bgA8Elevator, 0, 0, 160, 560, -1, 0},
    {86, &bg::bgA8LoungeWindows, 0.2, 0.2, 160, 70},
    {87, &bg::bgA0SkyTwilight, 0.98, 0.9, 0, -240},
    {88, &bg::bgA8Lab, 0.5, 0.5, 0, 0},
};

// Layers that show another background in one room.
struct RoomVariant {
    int set;
    int layer;
    const rt::Asset* room;
    const rt::Asset* background;
};

const RoomVariant ROOM_VARIANTS[] = {
    {4, 0, &rm::rm_a7c05, &bg::bgA7CaveBG},
    {4, 1, &rm::rm_a7c05, &bg::bgA7CaveFG},
    {5, 0, &rm::rm_a2h02, &bg::bgA2WaterfallBG},
};

// The backgrounds and tile layers of one time of day.
struct TimeOfDay {
    const rt::Asset* sky;
    const rt::Asset* mountain;
    const rt::Asset* canyon;
    const rt::Asset* ship;
    double deletedLayers[6];
};

const TimeOfDay TIMES_OF_DAY[] = {
    {&bg::bgA0Sky, &bg::bgA0Mountain, &bg::bgA1Canyon, &spr::sShip, {110, 120, -110, -120, -111, -121}},
    {&bg::bgA0SkyTwilight, &bg::bgA0MountainTwilight, &bg::bgA1CanyonTwilight, &spr::sShip,
     {100, 120, -100, -120, -101, -121}},
    {&bg::bgA0SkyNight, &bg::bgA0MountainNight, &bg::bgA1CanyonNight, &spr::sShipNight,
     {110, 100, -110, -100, -111, -101}},
};

// The light engine's strength for darkness 1 to 4.
const double LIGHT_PRESETS[] = {0.5, 0.8, 0.9, 1};

}  // namespace

DynValue* qvl_Script_init_bg(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_bg", result, argc, args};
    MARK(c); c[iv::bgno] = c.arg(0);
    for (c[iv::i] = 0; c[iv::i] < c.arg(0); c[iv::i] += 1) {
        const rt::Val i = c[iv::i];
        MARK(c); c[iv::bgid][i] = 0;
        MARK(c); c[iv::xoff][i] = 0;
        MARK(c); c[iv::yoff][i] = 0;
        MARK(c); c[iv::xratio][i] = 1;
        MARK(c); c[iv::yratio][i] = 1;
        MARK(c); c[iv::xscale][i] = 1;
        MARK(c); c[iv::yscale][i] = 1;
        MARK(c); c[iv::alpha][i] = 1;
        MARK(c); c[iv::tile][i] = 1;
    }
    return c.ret();
}

DynValue* qvl_Script_load_bgset(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_bgset", result, argc, args};
    const rt::Val set = c.arg(0);
    double layers = 0;
    for (const Layer& layer : BACKGROUND_SETS)
        if (set == layer.set) layers += 1;
    if (layers == 0) return c.ret();
    MARK(c); scr::init_bg(c, layers);
    int n = 0;
    for (const Layer& layer : BACKGROUND_SETS) {
        if (set != layer.set) continue;
        MARK(c); c[iv::bgid][n] = *layer.background;
        for (const RoomVariant& variant : ROOM_VARIANTS) {
            if (variant.set == layer.set && variant.layer == n && c[bv::room] == *variant.room) {
                MARK(c); c[iv::bgid][n] = *variant.background;
            }
        }
        MARK(c); c[iv::xratio][n] = layer.xratio;
        MARK(c); c[iv::yratio][n] = layer.yratio;
        MARK(c); c[iv::xoff][n] = layer.xoff;
        MARK(c); c[iv::yoff][n] = layer.yoff;
        if (layer.xscale != 1) {
            MARK(c); c[iv::xscale][n] = layer.xscale;
        }
        if (layer.tile != 1) {
            MARK(c); c[iv::tile][n] = layer.tile;
        }
        ++n;
    }
    return c.ret();
}

DynValue* qvl_Script_load_timeofday_bgs(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_timeofday_bgs", result, argc, args};
    const rt::Val time = c.arg(0);
    for (int t = 0; t < 3; ++t) {
        if (time != t) continue;
        const TimeOfDay& day = TIMES_OF_DAY[t];
        if (c[bv::room] == rm::rm_a0h01 || c[bv::room] == rm::rm_a0h02 || c[bv::room] == rm::rm_a0h02a) {
            WITH(c, obj::oBackground) {
                MARK(c); c[iv::bgid][0] = *day.sky;
                for (int layer = 1; layer <= 4; ++layer) {
                    MARK(c); c[iv::bgid][layer] = *day.mountain;
                }
            }
            WITH(c, obj::oShip1) {
                MARK(c); c[bv::sprite_index] = *day.ship;
            }
            for (double depth : day.deletedLayers) {
                MARK(c); bi::tile_layer_delete(c, depth);
            }
        }
        if (c[bv::room] == rm::rm_a1h05) {
            WITH(c, obj::oBackground) {
                MARK(c); c[iv::bgid][0] = *day.sky;
                MARK(c); c[iv::bgid][1] = *day.canyon;
            }
        }
    }
    return c.ret();
}

// Runs on the controller at room start, after the room's creation code set
// the darkness.
DynValue* qvl_Script_ApplyLightPreset(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_ApplyLightPreset", result, argc, args};
    MARK(c); rt::Val lit = bi::instance_exists(c, obj::oLightEngine);
    if (rt::set(lit)) return c.ret();
    for (int darkness = 1; darkness <= 4; ++darkness) {
        if (c[gv::darkness] != darkness) continue;
        MARK(c); c[iv::le] = bi::instance_create(c, 0, 0, obj::oLightEngine);
        MARK(c); c.of(c[iv::le])[bv::image_alpha] = LIGHT_PRESETS[darkness - 1];
        const rt::Val px = c.of(obj::oCharacter)[bv::x];
        const rt::Val py = c.of(obj::oCharacter)[bv::y] - 16;
        MARK(c); bi::instance_create(c, px, py, obj::oFlashlight64);
    }
    return c.ret();
}
