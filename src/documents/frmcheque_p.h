#pragma once
// What the parts of frmCheque share inside the library.
#include "documents/frmcheque.h"

namespace documents
{

// While one of the window's own boxes or windows is open, activation changes are not the user
// leaving the window.
class frmCheque::OwnWindow
{
public:
    explicit OwnWindow(frmCheque &w) : m_w(w) { ++m_w.m_ownBox; }
    ~OwnWindow() { --m_w.m_ownBox; }
    OwnWindow(const OwnWindow &) = delete;
    OwnWindow &operator=(const OwnWindow &) = delete;

private:
    frmCheque &m_w;
};

// A handler that runs: the window is not destroyed under it; a close asked meanwhile follows it.
class ChequeHandler
{
public:
    explicit ChequeHandler(int &busy) : m_busy(busy) { ++m_busy; }
    ~ChequeHandler() { --m_busy; }
    ChequeHandler(const ChequeHandler &) = delete;
    ChequeHandler &operator=(const ChequeHandler &) = delete;

private:
    int &m_busy;
};

inline const QString ChequeSection = QStringLiteral("Cheque");

} // namespace documents
