#pragma once
// A fresh tween manager made current for one test, and helpers to step it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Object.h"
#include "engine/tween/ValueTweens.h"

namespace fc::testing {

struct Thing : Object {
    float value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { TweenManager::SetCurrent(&tweens); }
    ~TweenTest() override { TweenManager::SetCurrent(nullptr); }

    // Frames of `dt` seconds until at least `seconds` have passed (1/64 s is exact in binary).
    void Frames(float seconds, float dt = 1.0f / 64, float timeScale = 1) {
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / dt - 1e-4f)); i < n; ++i)
            tweens.Advance(UpdateKind::Frame, dt * timeScale, dt);
    }

    TweenManager tweens;
};

}  // namespace fc::testing
