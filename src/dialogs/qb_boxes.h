#pragma once
// The game's dialog boxes as start-up makes them: one list, handed on to whatever must reach them.

namespace qb {

class TAlertBox;
class TChampBox;
class TCongratBox;
class TErrBox;
class TGameBox;
class TNameBox;
class TPlayerBox;
class TSolBox;

// The boxes belong to the main window; a box not made yet is null.
struct TDialogBoxes {
  TErrBox* ErrBox = nullptr;
  TAlertBox* AlertBox = nullptr;
  TCongratBox* CongratBox = nullptr;
  TNameBox* NameBox = nullptr;
  TPlayerBox* PlayerBox = nullptr;
  TGameBox* GameBox = nullptr;
  TSolBox* SolBox = nullptr;
  TChampBox* ChampBox = nullptr;
};

}  // namespace qb
