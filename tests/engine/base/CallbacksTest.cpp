/*
 * Checks adding, removing and raising on a callback list, through the marks that listeners append
 * to a shared string in call order and through counters that a lambda changes while the list is
 * being raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Callbacks.h"

namespace {
struct Listener {
    std::string* out;
    char mark;
    void Hit() { *out += mark; }
};
}  // namespace

TEST(Callbacks, RemoveTakesOutTheLastEqualEntryOnly) {
    std::string out;
    Listener a{&out, 'a'}, b{&out, 'b'};
    fc::Callbacks<> list;
    list.Add(&a, &Listener::Hit);
    list.Add(&b, &Listener::Hit);
    list.Add(&a, &Listener::Hit);
    // The list holds a, b, a here. Taking out the last a leaves "ab"; taking out the first would
    // give "ba".
    list.Remove(&a, &Listener::Hit);
    list.Raise();
    EXPECT_EQ(out, "ab");
    list.Remove(&b, &Listener::Hit);
    list.Remove(&b, &Listener::Hit);  // nothing left to remove: no effect
    out.clear();
    list.Raise();
    EXPECT_EQ(out, "a");
}

TEST(Callbacks, ChangesDuringARaiseShowAtTheNextRaise) {
    fc::Callbacks<> list;
    int first = 0, added = 0;
    uint64_t self = 0;
    // The lambda captures self by reference, since Add hands back the id only after the lambda has
    // been built.
    self = list.Add([&] {
        ++first;
        list.Remove(self);
        list.Add([&] { ++added; });
    });
    list.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    list.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(Callbacks, SameCallbackTwiceRunsTwice) {
    std::string out;
    Listener a{&out, 'a'};
    fc::Callbacks<> list;
    list.Add(&a, &Listener::Hit);
    list.Add(&a, &Listener::Hit);
    list.Raise();
    EXPECT_EQ(out, "aa");
}
