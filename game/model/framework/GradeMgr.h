#pragma once
#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// The player's grade and experience. The grade is stored under "Grade"; experience lives for
// the run only. Reaching the threshold (grade x 100 + 100) raises the grade and carries the
// rest over; GradeChange and ExpChange announce every change.
class GradeMgr : public Singleton<GradeMgr> {
 public:
  static constexpr int DefaultMaxExp = 100;
  static constexpr int GradeMaxExp = 100;
  // Far past any player's grade; MaxExpOf stays well inside an int.
  static constexpr int kMaxGrade = 100000;
  static constexpr const char* GRADE = "Grade";

  // Reads the stored grade (1 when none) and starts with no experience.
  void Init();

  int CurGrade() const { return m_curGrade; }
  // Stores the grade, recomputes the threshold and sends GradeChange [change, grade].
  void SetCurGrade(int grade);
  int CurExp() const { return m_curExp; }
  int MaxExp() const { return m_maxExp; }
  // Sets the experience. As long as it reaches the threshold, the threshold is taken off and
  // the grade rises by one, so the experience left is always below the threshold. Then sends
  // ExpChange [change, experience, threshold].
  void SetCurExp(int exp);
  // Adds objs[0] (int) to the experience.
  void OnExpAdd(const Objs& objs);

 private:
  static int MaxExpOf(int grade) { return grade * GradeMaxExp + DefaultMaxExp; }

  int m_curGrade = 1;
  int m_maxExp = MaxExpOf(1);
  int m_curExp = 0;
};

}  // namespace islet
