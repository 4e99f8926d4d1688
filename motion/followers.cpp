/*
 * Moves objects after a target, one step per frame. Each frame method reads the target's position,
 * builds the point to head for and writes its own transform; without a target it leaves the
 * transform alone. The easing followers cover a fraction of the way that grows with easedTime,
 * while followCam jumps straight to its point. Only followp depends on the pointer and also turns.
 */
#include "motion/followers.h"

#include "runtime/game.h"

namespace quirk {
namespace {

// Takes the time scale out of the frame time: 0.04 at scale 2 gives 0.02.
float easedTime() {
    return game().deltaTime() / game().timeScale();
}

// The first active object of the scene named `name`, in tree order.
GameObject* findActive(std::string_view name) {
    std::vector<GameObject*> stack;
    const auto& roots = game().roots();
    // Roots and children are pushed in reverse, so that the first one is popped first and the
    // search keeps tree order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping happens before the children are pushed, so the whole branch below such an
        // object is left out.
        if (!o->activeInScene() || o->destroyed())
            continue;
        if (o->name() == name)
            return o;
        for (size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
    return nullptr;
}

} // namespace

void followp::frame() {
    const Input& in = game().input();
    if (game().pressOnInterface())
        return; // a press on a button is not a call to follow
    if (in.pressedThisFrame())
        go = true;
    if (in.releasedThisFrame()) {
        go = false;
        return;
    }
    if (!go)
        return;
    if (!plyr)
        return;
    Transform& own = transform();
    const Transform& target = plyr->transform();
    dis = glm::distance(target.position(), own.position());
    if (!(mindistance > 0))
        return; // a zero distance scale would make the step undefined
    // The fraction grows with distance: time 0.02, distance 4, mindistance 2 and speed 1 give
    // 0.04. The cap of 0.5 limits a frame to half the way.
    float t = easedTime() * dis / mindistance * speed;
    if (t > 0.5f)
        t = 0.5f;
    own.setPosition(slerp(own.position(), target.position(), t));
    own.setRotation(slerp(own.rotation(), target.rotation(), t));
}

void followp::describe(Fields<followp>& f) {
    f.field("plyr", &followp::plyr)
        .field("mindistance", &followp::mindistance)
        .field("dis", &followp::dis)
        .field("speed", &followp::speed)
        .field("go", &followp::go);
}

// Replaces whatever `t` held, even with null. A "Player" that becomes active later is not picked
// up.
void followCam::started() {
    t = findActive("Player");
}

void followCam::frame() {
    if (!t)
        return;
    const Vec3 p = t->transform().position();
    transform().setPosition(Vec3(p.x, p.y, -10.0f));
}

void followCam::describe(Fields<followCam>& f) {
    f.field("t", &followCam::t);
}

void followCamXY::frame() {
    if (!player)
        return;
    const Vec3 own = transform().position();
    const Vec3 p = player->transform().position();
    // At speed 0.2 and a frame time of 0.02 the step is 0.004 of the way.
    transform().setPosition(slerp(own, Vec3(p.x, p.y, own.z), speed * easedTime()));
}

void followCamXY::describe(Fields<followCamXY>& f) {
    f.field("player", &followCamXY::player).field("speed", &followCamXY::speed);
}

void followYCam::frame() {
    if (!player)
        return;
    const Vec3 own = transform().position();
    const Vec3 p = player->transform().position();
    transform().setPosition(slerp(own, Vec3(own.x, p.y, own.z), speed * easedTime()));
}

void followYCam::describe(Fields<followYCam>& f) {
    f.field("player", &followYCam::player).field("speed", &followYCam::speed);
}

void followYplus::frame() {
    if (!player)
        return;
    const Vec3 own = transform().position();
    const Vec3 p = player->transform().position();
    // With the player at y 3 and maxY 2 the point headed for is at y 5.
    transform().setPosition(slerp(own, Vec3(own.x, p.y + maxY, own.z), speed * easedTime()));
}

void followYplus::describe(Fields<followYplus>& f) {
    f.field("player", &followYplus::player)
        .field("speed", &followYplus::speed)
        .field("maxY", &followYplus::maxY);
}

} // namespace quirk
