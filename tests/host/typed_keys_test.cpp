// The keystrokes a host keeps for the run-time between its pumps.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "host/pc_keyboard.h"

namespace {

// A keyboard buffer that holds `room` keystrokes.
class SmallBuffer : public KeyboardSink {
public:
    explicit SmallBuffer(size_t room) : room_(room) {}
    bool Push(Keystroke key) override {
        if (keys.size() == room_) return false;
        keys.push_back(key);
        return true;
    }
    bool Empty() const override { return keys.empty(); }
    std::vector<Keystroke> keys;

private:
    size_t room_;
};

TEST(TypedKeys, KeptInOrderUpToTheLimitAndLostWhereTheBufferIsFull) {
    TypedKeys typed;
    for (int i = 0; i < int(TypedKeys::Limit) + 5; ++i) typed.Add({uint8_t('a' + i % 26), 0});
    SmallBuffer roomy(100);
    typed.DeliverTo(roomy);
    ASSERT_EQ(roomy.keys.size(), TypedKeys::Limit);
    EXPECT_EQ(roomy.keys.front().character, 'a');
    EXPECT_EQ(roomy.keys.back().character, uint8_t('a' + (TypedKeys::Limit - 1) % 26));
    EXPECT_TRUE(typed.Empty());

    for (uint8_t c : {'x', 'y', 'z'}) typed.Add({c, 0});
    SmallBuffer full(2);
    typed.DeliverTo(full);
    ASSERT_EQ(full.keys.size(), 2u);
    EXPECT_EQ(full.keys[1].character, 'y');
    // The keystroke that found no room is gone, not kept for later.
    EXPECT_TRUE(typed.Empty());
}

}  // namespace
