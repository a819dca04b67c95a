// The skeleton built-ins. Those named skeleton_* work on the calling
// instance's skeleton and answer −1 (or 0, or an empty string) without one;
// the drawing and list built-ins take a sprite and do nothing unless it is a
// skeleton sprite.
#include <cstdio>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_Skeleton.h"
#include "Support/Support_Data_Structures.h"

namespace {

CSkeletonInstance* Self(CInstance* self) {
    CSkeletonInstance* skeleton = Skeleton_ForInstance(self);
    return skeleton && skeleton->IsValid() ? skeleton : nullptr;
}

// A text argument; numbers and other kinds are no name.
const char* Text(DynValue* args, int index) {
    return Value_Kind(&args[index]) == VALUE_STRING ? Arg_GetString(args, index) : nullptr;
}

void SetText(DynValue* result, const char* text) { Value_SetString(result, text ? text : ""); }

CSkeletonSprite* SkeletonSprite(DynValue* args, int index) {
    CSprite* sprite = Sprite_Get(Arg_GetInt32(args, index));
    return sprite && sprite->GetKind() == SPRITE_KIND_SKELETON ? sprite->GetSkeleton() : nullptr;
}

// The list built-ins' checks; the sprite when both pass.
CSkeletonSprite* ListArgs(DynValue* args, const char* notSkeleton) {
    CSkeletonSprite* sprite = SkeletonSprite(args, 0);
    if (!sprite) {
        ReportRuntimeError(notSkeleton, false);
        return nullptr;
    }
    if (!g_DsListTable.Find(Arg_GetInt32(args, 1))) {
        ReportRuntimeError("Data structure with index does not exist.", false);
        return nullptr;
    }
    return sprite;
}

}  // namespace

#define BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

BUILTIN(F_SkeletonAnimationSet) {
    if (argc < 1) return Value_SetReal(result, 0.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : 0.0);
    if (!skeleton) return;
    skeleton->SetAnimation(Text(args, 0));
    self->image_index = 0.0f;
}

// skeleton_animation_get and skeleton_animation_get_ext.
BUILTIN(F_SkeletonAnimationGet) {
    const int32_t track = argc >= 1 ? Arg_GetInt32(args, 0) : 0;
    CSkeletonInstance* skeleton = Self(self);
    SetText(result, skeleton ? skeleton->GetAnimationName(track) : "");
}

BUILTIN(F_SkeletonAnimationGetDuration) {
    if (argc < 1) return Value_SetReal(result, 0.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, 0.0);
    if (!skeleton) return;
    const char* name = Text(args, 0);
    const float duration = skeleton->GetAnimationDuration(name);
    if (duration < 0) {
        g_GameConsole->Output("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return;
    }
    Value_SetReal(result, duration);
}

BUILTIN(F_SkeletonAnimationClear) {
    if (argc < 1) return Value_SetReal(result, 0.0);
    Value_SetReal(result, 0.0);
    CSkeletonInstance* skeleton = Self(self);
    const int32_t track = Arg_GetInt32(args, 0);
    if (skeleton && track >= 0 && track < skeleton->TrackCount()) skeleton->ClearTrack(track);
}

BUILTIN(F_SkeletonAnimationMix) {
    if (argc < 3) return Value_SetReal(result, -1.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : -1.0);
    if (skeleton) skeleton->SetMix(Text(args, 0), Text(args, 1), Arg_GetFloat(args, 2));
}

BUILTIN(F_SkeletonAnimationSetExt) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : -1.0);
    if (skeleton) skeleton->SetAnimationExt(Text(args, 0), Arg_GetInt32(args, 1));
}

BUILTIN(F_SkeletonSkinSet) {
    if (argc < 1) return Value_SetReal(result, -1.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : -1.0);
    if (skeleton) skeleton->SetSkin(Text(args, 0));
}

BUILTIN(F_SkeletonSkinGet) {
    CSkeletonInstance* skeleton = Self(self);
    SetText(result, skeleton ? skeleton->GetSkinName() : "");
}

BUILTIN(F_SkeletonAttachmentSet) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : -1.0);
    if (!skeleton) return;
    const char* name = nullptr;
    if (Value_Kind(&args[1]) == VALUE_STRING) {
        name = Arg_GetString(args, 1);
    } else if (CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 1))) {
        // A sprite stands for the attachment made from it under its name.
        name = sprite->GetName();
    }
    skeleton->SetAttachment(Text(args, 0), name);
}

BUILTIN(F_SkeletonAttachmentGet) {
    if (argc < 1) return SetText(result, "");
    CSkeletonInstance* skeleton = Self(self);
    SetText(result, skeleton ? skeleton->GetAttachmentName(Text(args, 0)) : "");
}

BUILTIN(F_SkeletonAttachmentCreate) {
    if (argc < 8) return Value_SetReal(result, -1.0);
    CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 1));
    const int32_t subimage = Arg_GetInt32(args, 2);
    CSkeletonInstance* skeleton = Self(self);
    if (!sprite || subimage < 0 || !skeleton) {
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, 1.0);
    skeleton->CreateAttachmentFromSprite(Text(args, 0), sprite, subimage, Arg_GetFloat(args, 3),
                                         Arg_GetFloat(args, 4), Arg_GetFloat(args, 5), Arg_GetFloat(args, 6),
                                         Arg_GetFloat(args, 7));
}

BUILTIN(F_SkeletonCollisionDrawSet) {
    if (argc < 1) return Value_SetReal(result, -1.0);
    CSkeletonInstance* skeleton = Self(self);
    Value_SetReal(result, skeleton ? 1.0 : -1.0);
    if (skeleton) skeleton->drawCollision = Arg_GetBool(args, 0);
}

namespace {
void BoneCall(DynValue* result, CInstance* self, DynValue* args,
              int32_t (CSkeletonInstance::*operation)(const char*, int32_t)) {
    CSkeletonInstance* skeleton = Self(self);
    if (!skeleton) {
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, double((skeleton->*operation)(Text(args, 0), Arg_GetInt32(args, 1))));
}
}  // namespace

BUILTIN(F_SkeletonBoneDataGet) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    BoneCall(result, self, args, &CSkeletonInstance::GetBoneData);
}
BUILTIN(F_SkeletonBoneDataSet) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    BoneCall(result, self, args, &CSkeletonInstance::SetBoneData);
}
BUILTIN(F_SkeletonBoneStateGet) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    BoneCall(result, self, args, &CSkeletonInstance::GetBoneState);
}
BUILTIN(F_SkeletonBoneStateSet) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    BoneCall(result, self, args, &CSkeletonInstance::SetBoneState);
}

BUILTIN(F_DrawSkeleton) {
    if (argc < 11) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    CSkeletonSprite* sprite = SkeletonSprite(args, 0);
    if (!sprite) return;
    sprite->Draw(Text(args, 1), Text(args, 2), Arg_GetInt32(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5),
                 Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), Arg_GetFloat(args, 8), Arg_GetUInt32(args, 9),
                 Arg_GetFloat(args, 10), self);
}

BUILTIN(F_DrawSkeletonTime) {
    if (argc < 11) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    CSkeletonSprite* sprite = SkeletonSprite(args, 0);
    if (!sprite) return;
    sprite->DrawTime(Text(args, 1), Text(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4),
                     Arg_GetFloat(args, 5), Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), Arg_GetFloat(args, 8),
                     Arg_GetUInt32(args, 9), Arg_GetFloat(args, 10));
}

BUILTIN(F_DrawSkeletonCollision) {
    if (argc < 8) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    CSkeletonSprite* sprite = SkeletonSprite(args, 0);
    if (!sprite) return;
    sprite->DrawCollision(Text(args, 1), Arg_GetInt32(args, 2), Arg_GetFloat(args, 3), Arg_GetFloat(args, 4),
                          Arg_GetFloat(args, 5), Arg_GetFloat(args, 6), Arg_GetFloat(args, 7));
}

BUILTIN(F_SkeletonAnimationList) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    if (CSkeletonSprite* sprite = ListArgs(args, "skeleton_animation_list: Sprite is not a Skeleton"))
        sprite->ListAnimations(Arg_GetInt32(args, 1));
}

BUILTIN(F_SkeletonSkinList) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    if (CSkeletonSprite* sprite = ListArgs(args, "skeleton_skin_list: Sprite is not a Skeleton"))
        sprite->ListSkins(Arg_GetInt32(args, 1));
}

BUILTIN(F_SkeletonSlotData) {
    if (argc < 2) return Value_SetReal(result, -1.0);
    Value_SetReal(result, -1.0);
    if (CSkeletonSprite* sprite = ListArgs(args, "skeleton_slot_map: Sprite is not a Skeleton"))
        sprite->ListSlots(Arg_GetInt32(args, 1));
}
