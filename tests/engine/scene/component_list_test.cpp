#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/scene/component_list.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

class Listed : public Component {
  public:
    Listed(ComponentList& list, std::string tag) : tag(std::move(tag)), member_(list, *this) {}
    std::string tag;

  private:
    ComponentList::Member member_;
};

class ComponentListTest : public ::testing::Test {
  protected:
    Listed& Add(const std::string& tag) { return GameObject::Create(tag).AddComponent<Listed>(list, tag); }
    /// Destroys the member's object and frees it at once.
    void Free(Listed& member) {
        GameObject::Destroy(&member.gameObject());
        runtime.scene().SweepDestroyed();
    }
    std::string Walk(const std::function<void(Listed&)>& visit = {}) {
        std::string seen;
        list.ForEachActive([&](Component& c) {
            auto& l = static_cast<Listed&>(c);
            seen += l.tag;
            if (visit) visit(l);
        });
        return seen;
    }

    ComponentList list;  // outlives the runtime, which frees the members
    Runtime runtime;
};

TEST_F(ComponentListTest, WalksInCreationOrderSkippingInactiveAndDisabled) {
    Add("a");
    Add("b").gameObject().SetActive(false);
    Add("c").SetEnabled(false);
    Add("d");
    EXPECT_EQ(Walk(), "ad");
}

TEST_F(ComponentListTest, AMemberLeavingDuringAWalkIsSkippedAndNoOtherIs) {
    std::vector<Listed*> members;
    for (const char* tag : {"a", "b", "c", "d", "e"})
        members.push_back(&Add(tag));
    // "b" removes its two neighbours on either side while the walk is at it.
    std::string seen = Walk([&](Listed& l) {
        if (l.tag != "b") return;
        Free(*members[0]);
        Free(*members[2]);
    });
    EXPECT_EQ(seen, "abde");
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Walk(), "bde");
}

TEST_F(ComponentListTest, LeavingCompactsWithoutAWalkAndKeepsTheOrder) {
    // Nothing walks the list here (a board with no render device): the places held stay near the members.
    std::vector<Listed*> members;
    for (int i = 0; i < 1000; ++i)
        members.push_back(&Add(std::to_string(i % 10)));
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 0) continue;
        Free(*members[i]);
        EXPECT_LE(list.capacityInUse(), 2 * list.size() + 1);
    }
    EXPECT_EQ(list.size(), 100u);
    EXPECT_EQ(Walk(), std::string(100, '0'));
}

}  // namespace
