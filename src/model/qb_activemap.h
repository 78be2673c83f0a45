#pragma once
// The rules of the puzzle: one step of the hero and everything it sets off (pushes, falls,
// rolls, boxes hit, bombs exploding, the hero crushed), resolved before the step returns.

#include "model/qb_map.h"

namespace qb {

class TActiveMap : public TMap {
 public:
  // A falling bomb explodes on a; b is what it landed on (b == a on a wall).
  virtual void Bomb(TPos a, TPos b);
  // An object at a lands on (or is pushed above) the box at b; true when the box survived.
  virtual bool HitBox(TPos a, TPos b);
  // Resolves the object at p, then the column above where it started.
  virtual void Fall(TPos p, int side);
  virtual void Bump() {}
  virtual bool Go(TPos t);
  virtual void Move(TPos a, TPos b);
  virtual bool Mow(TPos t);
  virtual bool Eat(TPos t);
  // The sideways escape of an object that has just landed on a stone.
  virtual bool Roll(TPos& p, int& side);
  virtual void Land() {}
  // The hero's step; false when refused, and then the board is unchanged.
  virtual bool Step(int d);
  // True when stepping to t would leave a hanging object to fall on the hero.
  virtual bool Unsafe(TPos t);

  bool CanPush(TPos t, int d);
  int RollSide(TPos p) const;
};

}  // namespace qb
