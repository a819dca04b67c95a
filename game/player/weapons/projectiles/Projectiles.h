// What the beam projectile and the missile shell do alike: ride along with
// the player, splash through the liquid surface, leave the view, break the
// blocks they touch and light up where they end.
#pragma once

// Adds the player's velocity when the shot flies the way the player moves:
// rightward aims (0, 45, 315, and 359.5 when `withKirvexRight`) take a
// rightward xVel, leftward aims (180, 135, 225) a leftward one, and only a
// shot straight down (270) a downward yVel. Nothing without a player.
void Projectile_CarryByPlayer(rt::Ctx& c, const rt::Val& aim, bool withKirvexRight);
// A splash at the surface whenever the shot crosses it; `inwater` follows.
void Projectile_CrossSurface(rt::Ctx& c);
// More than 48 pixels outside view 0.
bool Projectile_BeyondView(rt::Ctx& c);
// The block being touched (other) breaks: its user event 0.
void Projectile_BreakOther(rt::Ctx& c);
// A shootable block (other) breaks with every block linked to it.
void Projectile_BreakShotBlock(rt::Ctx& c);
// A fading light at the shot, shining `steps` steps before it fades; its id.
rt::Val Projectile_FadeLight(rt::Ctx& c, const rt::Asset& light, int steps);
// One deflection sound at a time.
void Projectile_DeflectSound(rt::Ctx& c);
