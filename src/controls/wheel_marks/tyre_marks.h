#pragma once
// The marks sliding tyres leave: dark strips laid on the ground behind each wheel
// while its grip reading (ReadWheelGrip) slides at least SlideToMark, darker the harder
// it slides, fading
// out over FadeSeconds. The strips are pieces of PieceLength metres kept in one ring
// of MaxMarks: a new piece past the ring's end takes the place of the oldest, so the
// marks of a long drive take a fixed amount of memory. All of them are one mesh on
// one object ("TyreMarks", at the scene's root so it stays where the car left it):
// one draw call for every mark of the car.
//
// Sits on a car beside its VehicleController.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace rb {

class GameObject;
class VehicleController;

class TyreMarks final : public Behaviour {
    RB_CLASS_DECL(TyreMarks)
  public:
    int MaxMarks = 480;  // pieces
    float PieceLength = 0.5f;
    float MarkWidth = 0.24f;
    float SlideToMark = 0.25f;
    float FadeSeconds = 30;
    float MaxOpacity = 0.65f;
    Color MarkColor{0.07f, 0.06f, 0.05f, 1};

    struct Piece {
        Vec3 corners[4];     // left and right at the start, left and right at the end
        float laid = 0;      // game time
        float strength = 0;  // 0..1, the slide it was laid at
    };
    // Live pieces, oldest first.
    std::vector<Piece> Pieces() const;
    int pieceCount() const { return count_; }
    // The object the marks are drawn on (null before the first frame).
    GameObject* marksObject() const { return marks_.get(); }
    const MeshPtr& mesh() const { return mesh_; }

  protected:
    void OnFirstFrame() override;
    void LatePerFrame() override;
    void OnDestroy() override;

  private:
    struct Trail {
        bool open = false;  // the last piece ends at `left`, `right`
        Vec3 at{0, 0, 0};   // centre of the strip's end
        Vec3 left{0, 0, 0}, right{0, 0, 0};
    };
    VehicleController* vehicle() const;
    void Lay(Trail& trail, const Vec3& contact, const Vec3& normal, float strength, float now);
    void DropFaded(float now);
    void Rebuild(float now);

    Ref<GameObject> marks_;
    MeshPtr mesh_;
    std::vector<Trail> trails_;
    std::vector<Piece> ring_;
    int next_ = 0;   // where the next piece goes
    int count_ = 0;  // live pieces, ending just before next_
    bool changed_ = false;
    float rebuiltAt_ = -1e9f;
};

}  // namespace rb
