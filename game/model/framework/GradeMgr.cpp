/*
 * Turns gained experience into grades, with one SetCurGrade per threshold crossed, and announces
 * the experience last.
 */
#include "game/model/framework/GradeMgr.h"

#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"

namespace islet {

void GradeMgr::Init() {
  m_curGrade = LocalSave::GetIntIn(GRADE, 1, 1, kMaxGrade);
  m_maxExp = MaxExpOf(m_curGrade);
  m_curExp = 0;
}

void GradeMgr::SetCurGrade(int grade) {
  int delta = grade - m_curGrade;
  m_curGrade = grade;
  LocalSave::SetInt(GRADE, grade);
  m_maxExp = MaxExpOf(grade);
  Send::SendMsg(SendType::GradeChange, MakeObjs(delta, grade));
}

void GradeMgr::SetCurExp(int exp) {
  int delta = exp - m_curExp;
  m_curExp = exp;
  // A threshold of 0 or less (a grade below 0) would never be left behind.
  while (m_maxExp > 0 && m_curExp >= m_maxExp) {
    // Subtract before SetCurGrade renews m_maxExp: 550 at grade 1 loses 200, then 300, leaving 50
    // at grade 3.
    m_curExp -= m_maxExp;
    SetCurGrade(m_curGrade + 1);
  }
  // delta leaves out the thresholds taken off: 0 to 550 at grade 1 sends 550, 50, 400.
  Send::SendMsg(SendType::ExpChange, MakeObjs(delta, m_curExp, m_maxExp));
}

void GradeMgr::OnExpAdd(const Objs& objs) {
  if (const int* add = ReadObj<int>(objs, 0)) SetCurExp(m_curExp + *add);
}

}  // namespace islet
