// The world's calls into the joint table: joints go before their bodies and
// their world, and physics_draw_debug draws the joints of a body.
#include <box2d/box2d.h>

#include "Graphics/Graphics_Primitive.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Hooks.h"
#include "Physics/Physics_Joint.h"

void PhysicsJoints_DeleteForBody(CPhysicsWorld* world, b2Body* body) {
    if (world && world->world) PhysicsJoint_DeleteBodyJoints(world->world, body);
}

void PhysicsJoints_DeleteAll(CPhysicsWorld* world) {
    if (world && world->world) PhysicsJoint_DeleteWorldJoints(world->world);
}

void PhysicsJoints_DrawForBody(CPhysicsWorld* world, b2Body* body) {
    if (!world || !body || world->scale == 0.0f) return;
    const float k = 1.0f / world->scale;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        b2Joint* joint = e->joint;
        b2Vec2 a = joint->GetAnchorA();
        switch (joint->GetType()) {
        case e_revoluteJoint:
            GR_Draw_Line(a.x * k - 2.0f, a.y * k - 2.0f, a.x * k + 2.0f, a.y * k + 2.0f);
            GR_Draw_Line(a.x * k - 2.0f, a.y * k + 2.0f, a.x * k + 2.0f, a.y * k - 2.0f);
            break;
        case e_prismaticJoint: {
            b2Vec2 p = body->GetPosition();
            GR_Draw_Line(a.x * k, a.y * k, p.x * k, p.y * k);
            break;
        }
        case e_distanceJoint: {
            b2Vec2 b = joint->GetAnchorB();
            GR_Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
            break;
        }
        case e_pulleyJoint: {
            auto* pulley = static_cast<b2PulleyJoint*>(joint);
            bool isA = joint->GetBodyA() == body;
            b2Vec2 anchor = isA ? joint->GetAnchorA() : joint->GetAnchorB();
            b2Vec2 ground = isA ? pulley->GetGroundAnchorA() : pulley->GetGroundAnchorB();
            b2Vec2 groundA = pulley->GetGroundAnchorA(), groundB = pulley->GetGroundAnchorB();
            GR_Draw_Line(anchor.x * k, anchor.y * k, ground.x * k, ground.y * k);
            GR_Draw_Line(groundA.x * k, groundA.y * k, groundB.x * k, groundB.y * k);
            break;
        }
        default:
            break;
        }
    }
}
