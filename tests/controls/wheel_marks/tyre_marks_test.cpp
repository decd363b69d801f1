// Tyre marks: laid only by sliding wheels, on the ground, in one ring of fixed size
// that drops the oldest first, fading out and then gone.

#include "controls/wheel_marks/tyre_marks.h"

#include <gtest/gtest.h>

#include "controls/wheel_marks/slide_rig.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace rb {
namespace {

class TyreMarksTest : public ::testing::Test {
  protected:
    test::SlideRig rig;
    TyreMarks* marks = rig.car->gameObject().AddComponent<TyreMarks>();

    // Slides for `seconds` out of a run-up.
    void Slide(float seconds) {
        rig.RunUpTo(15);
        rig.HandbrakeTurn();
        test::Seconds(rig.h, seconds);
    }
    float Alpha(int piece) const {
        return marks->mesh()->colors()[static_cast<std::size_t>(piece) * 4].a;
    }
};

TEST_F(TyreMarksTest, OnlySlidingWheelsMarkTheGround) {
    rig.RunUpTo(14);
    test::Seconds(rig.h, 1);
    EXPECT_EQ(marks->pieceCount(), 0) << "driving straight leaves no marks";
    rig.HandbrakeTurn();
    test::Seconds(rig.h, 0.6f);
    ASSERT_GT(marks->pieceCount(), 4);
    for (const TyreMarks::Piece& p : marks->Pieces()) {
        EXPECT_GT(p.strength, 0.2f);
        for (const Vec3& c : p.corners) {
            EXPECT_GT(c.y, 0.01f) << "above the ground, not in it";
            EXPECT_LT(c.y, 0.12f) << "on the ground, not in the air";
        }
        // Each piece is a strip of about the mark's width and its piece length.
        EXPECT_NEAR(glm::length(p.corners[0] - p.corners[1]), marks->MarkWidth, 0.02f);
        EXPECT_GE(glm::length(p.corners[2] - p.corners[0]), marks->PieceLength - 0.01f);
        EXPECT_LT(glm::length(p.corners[2] - p.corners[0]), 3.0f);
    }
    // Drawn as one mesh, four corners a piece, on one renderer away from the car.
    GameObject* drawn = marks->marksObject();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->parent(), nullptr) << "the marks stay where the car left them";
    EXPECT_EQ(drawn->GetComponent<MeshRenderer>()->mesh, marks->mesh());
    EXPECT_EQ(marks->mesh()->vertices().size(), static_cast<std::size_t>(marks->pieceCount()) * 4);
}

TEST_F(TyreMarksTest, AStripFollowsOnFromItsLastPiece) {
    Slide(0.8f);
    const std::vector<TyreMarks::Piece> pieces = marks->Pieces();
    ASSERT_GT(pieces.size(), 8u);
    // Every piece but a trail's first starts where some earlier piece ended.
    int joined = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (glm::length(pieces[i].corners[0] - pieces[j].corners[2]) < 1e-4f &&
                glm::length(pieces[i].corners[1] - pieces[j].corners[3]) < 1e-4f)
                ++joined;
    EXPECT_GE(joined, static_cast<int>(pieces.size()) - 4) << "no gaps inside a trail";
}

TEST_F(TyreMarksTest, TheRingKeepsTheNewestPiecesInFixedMemory) {
    marks->MaxMarks = 8;
    Slide(1.5f);
    EXPECT_EQ(marks->pieceCount(), 8);
    EXPECT_EQ(marks->mesh()->vertices().size(), 32u);
    const std::vector<TyreMarks::Piece> pieces = marks->Pieces();
    for (std::size_t i = 1; i < pieces.size(); ++i)
        EXPECT_GE(pieces[i].laid, pieces[i - 1].laid) << "oldest first";
    EXPECT_GT(pieces.front().laid, Time::time() - 0.6f) << "the early pieces gave way";
}

TEST_F(TyreMarksTest, MarksFadeAndGo) {
    marks->FadeSeconds = 2;
    Slide(0.5f);
    const int laid = marks->pieceCount();
    ASSERT_GT(laid, 0);
    const float fresh = Alpha(laid - 1);
    // Brought to rest where it is: no more marks.
    rig.car->ReleaseInputs();
    rig.car->PlaceAt(rig.car->transform().position(), rig.car->transform().rotation());
    test::Seconds(rig.h, 1.2f);
    ASSERT_EQ(marks->pieceCount(), laid);
    ASSERT_GT(marks->pieceCount(), 0);
    EXPECT_LT(Alpha(marks->pieceCount() - 1), fresh * 0.7f) << "older marks are fainter";
    test::Seconds(rig.h, 1.5f);
    EXPECT_EQ(marks->pieceCount(), 0);
    EXPECT_TRUE(marks->mesh()->vertices().empty()) << "faded marks are no longer drawn";
}

TEST_F(TyreMarksTest, ACarPutElsewhereStartsANewTrail) {
    Slide(0.4f);
    // Moved 40 m on while sliding: no strip may span the jump.
    rig.car->PlaceAt(rig.car->transform().position() + Vec3(40, 0, 0),
                     rig.car->transform().rotation());
    rig.car->body()->SetVelocity(rig.car->transform().right() * 8.0f);
    test::Seconds(rig.h, 0.3f);
    for (const TyreMarks::Piece& p : marks->Pieces())
        EXPECT_LT(glm::length(p.corners[2] - p.corners[0]), 3.0f);
}

TEST_F(TyreMarksTest, RemovingTheCarRemovesItsMarks) {
    Slide(0.4f);
    ASSERT_NE(marks->marksObject(), nullptr);
    const Ref<GameObject> drawn = marks->marksObject();
    Destroy(&rig.car->gameObject());
    rig.h.Step();
    EXPECT_EQ(drawn.get(), nullptr);
}

}  // namespace
}  // namespace rb
