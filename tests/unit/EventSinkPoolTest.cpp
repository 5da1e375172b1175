/*
 * Tests of EventSinkPool<IPing>. FanOut walks the listeners in ascending address order, each
 * listener is held once, and null is ignored. Changes made inside a walk are tested too: a removed
 * listener is not called after its removal, and an added listener first hears the next event.
 * PoolSubscription is the scoped holder that Subscribe returns: it keeps its listener's place
 * while active, hands it over on move, and ends it on Reset, reassignment or destruction. Listener
 * appends its name and number to g_calls, which the fixture clears before each test, and can run
 * an action inside its callback to change the pool during a walk.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/EventSinkPool.h"

namespace {

class IPing {
public:
    virtual ~IPing() = default;
    virtual void OnPing(int n) = 0;
};

// This list is global so that each Listener can record a call without knowing the test.
std::vector<std::string> g_calls;

class Listener : public IPing {
public:
    explicit Listener(std::string name = "") : name_(std::move(name)) {}
    void OnPing(int n) override
    {
        // The call is recorded before the action runs, so a listener that removes itself still
        // shows its own call.
        g_calls.push_back(name_ + std::to_string(n));
        if (onPing_)
            onPing_();
    }
    void DoOnPing(std::function<void()> action) { onPing_ = std::move(action); }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    std::function<void()> onPing_;
};

class EventSinkPoolTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    void Ping(int n)
    {
        // One event goes to every listener in the pool; the lambda captures n by reference.
        pool.FanOut([&](IPing* listener) { listener->OnPing(n); });
    }
    EventSinkPool<IPing> pool;
};

// Listeners side by side in memory, so their address order is their index order.
struct Row {
    Listener at[3];
    Row()
    {
        // The names a, b and c make the order in g_calls show which slot was called.
        at[0].SetName("a");
        at[1].SetName("b");
        at[2].SetName("c");
    }
};

}  // namespace

TEST_F(EventSinkPoolTest, HoldsEachListenerOnceAndIgnoresNull)
{
    Listener a("a");
    pool.AddListener(&a);
    // A repeated add and a null add leave one a, as the single a per ping in the expected list
    // shows.
    pool.AddListener(&a);
    pool.AddListener(nullptr);
    Ping(1);
    pool.RemoveListener(nullptr);
    // Removing an address that was never added, here g_calls cast to IPing*, leaves a in place, so
    // a2 is still heard.
    pool.RemoveListener(reinterpret_cast<IPing*>(&g_calls));  // never added
    Ping(2);
    pool.RemoveListener(&a);
    Ping(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(EventSinkPoolTest, CallsListenersInAscendingAddressOrder)
{
    Row row;
    // The listeners are added out of order, but the calls come in address order a, b, c.
    pool.AddListener(&row.at[2]);
    pool.AddListener(&row.at[0]);
    pool.AddListener(&row.at[1]);
    Ping(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(EventSinkPoolTest, AListenerThatRemovesItselfHearsNoMoreAndTheOthersGoOn)
{
    Row row;
    for (Listener& l : row.at)
        pool.AddListener(&l);
    // b removes itself during its first call, so the list has b1 and c1 but no b2.
    row.at[1].DoOnPing([&] { pool.RemoveListener(&row.at[1]); });
    Ping(1);
    Ping(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST_F(EventSinkPoolTest, AListenerRemovedDuringAnEventIsNotCalledAfterItsRemoval)
{
    struct {
        Listener first{"a"};
        std::optional<Listener> second{std::in_place, "b"};
    } pair;
    pool.AddListener(&pair.first);
    pool.AddListener(&*pair.second);
    // The first listener removes the second and destroys it; the walk must not reach it.
    pair.first.DoOnPing([&] {
        pool.RemoveListener(&*pair.second);
        // second is destroyed during the walk; an a1 alone proves that the walk never touched it
        // afterwards.
        pair.second.reset();
    });
    Ping(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1"}));
}

TEST_F(EventSinkPoolTest, AListenerAddedDuringAnEventHearsTheNextOne)
{
    Row row;
    pool.AddListener(&row.at[1]);
    row.at[1].DoOnPing([&] {
        // a lies before b and c after it, yet the first ping yields only b1: neither listener
        // added during the walk is called in that walk, even the one ahead of it.
        pool.AddListener(&row.at[0]);
        pool.AddListener(&row.at[2]);
    });
    Ping(1);
    Ping(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b1", "a2", "b2", "c2"}));
}

// Each case starts with listener a subscribed (held) and an empty
// subscription (other), takes one step and pings the pool; once both holders
// are gone, the next ping reaches nobody.
TEST_F(EventSinkPoolTest, ASubscriptionHoldsItsListenersPlaceUntilItEnds)
{
    using Step = std::function<void(EventSinkPool<IPing>&, Row&, PoolSubscription<IPing> & held,
                                    PoolSubscription<IPing> & other)>;
    // what names the row and step changes the holders. held is the expected IsActive after the
    // step. heard lists the calls over Ping(1) inside the scope and Ping(2) after both holders are
    // destroyed. For example, in "moved into", held is reassigned to b's subscription, which ends
    // a's place: Ping(1) gives b1, and Ping(2) nobody.
    const struct {
        const char* what;
        Step step;
        bool held;
        std::vector<std::string> heard;
    } cases[] = {
        {"held", [](auto&, Row&, auto&, auto&) {}, true, {"a1"}},
        {"reset", [](auto&, Row&, auto& held, auto&) { held.Reset(); }, false, {}},
        {"moved away: the new holder has the place",
         [](auto&, Row&, auto& held, auto& other) { other = std::move(held); },
         false,
         {"a1"}},
        {"moved away, then the moved-from reset: it ends nothing",
         [](auto&, Row&, auto& held, auto& other) {
             other = std::move(held);
             held.Reset();
         },
         false,
         {"a1"}},
        {"moved away, then the new holder reset",
         [](auto&, Row&, auto& held, auto& other) {
             other = std::move(held);
             other.Reset();
         },
         false,
         {}},
        {"moved into: the place it held ends",
         [](auto& pool, Row& row, auto& held, auto&) { held = pool.Subscribe(&row.at[1]); },
         true,
         {"b1"}},
        {"the same listener subscribed again: the place stays",
         [](auto& pool, Row& row, auto& held, auto&) { held = pool.Subscribe(&row.at[0]); },
         true,
         {"a1"}},
        {"a null listener: nothing held",
         [](auto& pool, Row&, auto& held, auto&) { held = pool.Subscribe(nullptr); },
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        Row row;
        {
            // The Row lives for the whole iteration, but both holders end with this block, before
            // Ping(2).
            PoolSubscription<IPing> held = pool.Subscribe(&row.at[0]);
            PoolSubscription<IPing> other;
            c.step(pool, row, held, other);
            EXPECT_EQ(held.IsActive(), c.held);
            Ping(1);
        }
        Ping(2);
        EXPECT_EQ(g_calls, c.heard);
    }
}

TEST_F(EventSinkPoolTest, SubscriptionsMayEndAndBeginInsideACallback)
{
    Row row;
    // held[0] starts empty; only b's callback fills it.
    PoolSubscription<IPing> held[3];
    held[1] = pool.Subscribe(&row.at[1]);
    held[2] = pool.Subscribe(&row.at[2]);
    // b ends its own place and c's, which comes later in the walk, and gives
    // a one, which the walk has passed: a is first called for the next event.
    row.at[1].DoOnPing([&] {
        held[1].Reset();
        held[2].Reset();
        held[0] = pool.Subscribe(&row.at[0]);
    });
    Ping(1);
    Ping(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b1", "a2"}));
}
