#pragma once
// The restart rule of a running search. The pass lets events run between its steps, and
// those may change the criterion, the selection or the search text: then the pass starts
// again from the first row, with the query those give.
namespace mainwin {

class RunningSearchInputs {
 public:
  // What the pass starts with.
  void start(int criterion, int selection) {
    criterion_ = criterion;
    selection_ = selection;
  }

  // After the events of a step: whether the pass must start again. It then runs with the
  // values given.
  bool mustRestart(int criterion, int selection, bool textModified) {
    if (!textModified && criterion == criterion_ && selection == selection_) return false;
    start(criterion, selection);
    return true;
  }

 private:
  int criterion_ = 0;
  int selection_ = 0;
};

}  // namespace mainwin
