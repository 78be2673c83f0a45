#include "model/qb_activemap.h"

#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_activemap";
}

bool TActiveMap::Step(int d) {
  const TPos h = FHeroPos;
  const TPos t = Next(h, d);
  bool result = false;
  switch (Get(t)) {
    case Empty:
      result = Go(t);
      break;
    case Grass:
      result = Mow(t);
      break;
    case Food:
      result = Eat(t);
      break;
    case Wall:
    case Outside:
      Bump();
      break;
    case Hero:
    case Loser:
      break;
    default:  // an object: a push
      if (CanPush(t, d)) {
        const TPos f = Next(t, d);
        Move(t, f);
        result = Go(t);
        Fall(f, d);
      }
      break;
  }
  if (result && d != Up) {
    // The cell the hero left may have held up an object.
    const TPos a = Next(h, Up);
    if (Falls(Get(a))) Fall(a, d);
  }
  return result;
}

bool TActiveMap::CanPush(TPos t, int d) {
  // Objects are never pushed up or down.
  const bool can = (d == Left || d == Right) && Get(Next(t, d)) == Empty;
  if (!can) Bump();
  return can;
}

bool TActiveMap::Go(TPos t) {
  const TCell c = Get(t);
  Check(c != Wall && c != Outside, "Bad p in TActiveMap.Go()!", kUnit);
  if (Unsafe(t)) {
    Bump();
    return false;
  }
  Put(FHeroPos, Empty);
  Put(t, Hero);
  return true;
}

bool TActiveMap::Mow(TPos t) {
  Check(Get(t) == Grass, "Bad p in TActiveMap.Mow()!", kUnit);
  return Go(t);
}

bool TActiveMap::Eat(TPos t) {
  Check(Get(t) == Food, "Bad p in TActiveMap.TPos()!", kUnit);
  return Go(t);
}

bool TActiveMap::Unsafe(TPos t) {
  const TPos h = FHeroPos;
  if (ColOf(t) != ColOf(h) || RowOf(t) <= RowOf(h)) return false;
  if (!Falls(Get(Next(h, Up)))) return false;
  // Eating the last food wins the level before anything can land on the hero.
  return Get(Next(h, Down)) != Food || FN_Food > 1;
}

void TActiveMap::Move(TPos a, TPos b) {
  const TCell c = Get(a);
  Check(Falls(c), "Bad o in TActiveMap.Go()!", kUnit);
  Check(Get(b) == Empty, "Bad p in TActiveMap.Move()!", kUnit);
  Put(a, Empty);
  Put(b, c);
  // Only an object arriving above the hero kills him, and only while food remains.
  const TPos below = Next(b, Down);
  if (Get(below) == Hero && FN_Food > 0) Put(below, Loser);
}

void TActiveMap::Fall(TPos p, int side) {
  Check(Falls(Get(p)), "Bad p in TActiveMap::Bomb()!", kUnit);
  const TPos o = p;
  bool fell = false;
  bool rolled = false;
  do {
    const TPos b = Next(p, Down);
    const TCell bc = Get(b);
    const TCell pc = Get(p);
    rolled = false;
    if (bc == Empty) {
      Move(p, b);
      p = b;
      fell = true;
    } else if (IsBox(bc)) {
      // Also for an object pushed above a box: it hits the box at once.
      HitBox(p, b);
      fell = false;
    } else if (fell) {
      if (pc == TCell::Bomb) {
        if (bc == Stone || bc == TCell::Bomb) {
          Bomb(p, b);
        } else if (bc == Wall) {
          Bomb(p, p);
        } else {
          Land();
        }
      } else {
        rolled = Roll(p, side);
      }
      fell = false;
    }
  } while (fell || rolled);
  if (p != o) {
    // The column above the starting cell follows, one object at a time.
    const TPos a = Next(o, Up);
    if (Falls(Get(a))) Fall(a, Down);
  }
}

bool TActiveMap::Roll(TPos& p, int& side) {
  if (Get(Next(p, Down)) != Stone) return false;
  if (side == Up || side == Down) side = RollSide(p);
  auto can_roll = [this, p](int d) {
    const TPos s = Next(p, d);
    if (Get(s) != Empty) return false;
    const TCell under = Get(Next(s, Down));
    return under == Empty || IsBox(under) || under == Hero;
  };
  const bool left = can_roll(Left);
  const bool right = can_roll(Right);
  if (!left && !right) return false;
  int chosen;
  if (left && right) {
    chosen = side == Right ? Right : Left;
  } else {
    chosen = left ? Left : Right;
  }
  side = chosen;
  const TPos t = Next(p, chosen);
  Move(p, t);
  p = t;
  return true;
}

int TActiveMap::RollSide(TPos p) const {
  const int hc = ColOf(FHeroPos), pc = ColOf(p);
  if (hc < pc) return Left;
  if (hc > pc) return Right;
  return Down;
}

bool TActiveMap::HitBox(TPos a, TPos b) {
  Check(Falls(Get(a)), "Bad o in TActiveMap::Bomb()!", kUnit);
  const TCell box = Get(b);
  Check(IsBox(box), "Bad p in TActiveMap::Bomb()!", kUnit);
  Put(a, Empty);  // the object is destroyed; a bomb does not explode
  if (box == Box1) {
    Put(b, Empty);
    return false;
  }
  Put(b, static_cast<TCell>(box - 1));
  return true;
}

void TActiveMap::Bomb(TPos a, TPos b) {
  Check(Get(a) == TCell::Bomb, "Bad o in TActiveMap::Bomb()!", kUnit);
  const TCell bc = Get(b);
  Check(bc == Stone || bc == TCell::Bomb, "Bad p in TActiveMap::Bomb()!", kUnit);
  // On a wall b is a itself: only the bomb goes.
  Put(a, Empty);
  Put(b, Empty);
}

}  // namespace qb
