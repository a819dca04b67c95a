// Enemy shots end on solids and hurt the player they touch (the player's
// invulnerability keeps a lingering shot from hurting again); the enemy
// remover takes enemies away without a death.

void qvl_Object_oEnemyProjectile_Collision_268(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyProjectile_Collision_268"};
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oEnemyProjectile_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyProjectile_Collision_267"};
    MARK(c); scr::damage_player(c, c[iv::damage], c[iv::hpush], c[iv::vpush], 0, 0);
}

void qvl_Object_oEnemyRemover_Collision_281(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oEnemyRemover_Collision_281"};
    WITH(c, rt::OTHER) {
        MARK(c); bi::instance_destroy(c);
    }
}
