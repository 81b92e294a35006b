#pragma once
// frmData: the date calculator's window. It shows the DateForm model, forwards every key, paste,
// drop, focus change and click of its boxes to it, and on closing appends the model's period
// block to the calculator's tape.
#include "tools/common/toolwindow.h"
#include "tools/dates/dateform.h"
#include "tools/dates/datelayout.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
namespace controls
{
class XPButton;
}

namespace tools
{

class frmData final : public ToolWindow
{
    Q_OBJECT
public:
    explicit frmData(ToolContext context);
    ~frmData() override;

    void Form_Load() override;
    const dates::DateForm &model() const { return *m_model; }
    const dates::DateLayout &layoutInTwips() const { return m_layout; }

protected:
    void Form_QueryUnload() override;
    void Form_KeyPress(int &keyAscii) override;
    void Form_KeyDown(int keyCode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyLayout();
    void placeWindow();
    void pasteInto(dates::Field field, const QString &text);
    void showModel();
    dates::Field fieldOf(const QObject *widget) const;
    QWidget *widgetOf(dates::Field field) const;
    QLineEdit *boxOf(dates::Field field) const;

    std::unique_ptr<dates::DateForm> m_model;
    dates::DateLayout m_layout = dates::designLayout();
    std::array<QLineEdit *, 2> txtData{};
    QLineEdit *txtAnos = nullptr, *txtMeses = nullptr, *txtSemanas = nullptr, *txtDias = nullptr;
    std::array<QLabel *, 2> lblDat{}, lblData{};
    QLabel *lblHoje = nullptr, *lblBis = nullptr, *lblBissextos = nullptr;
    std::array<controls::XPButton *, 5> cmdCalcula{};
    int m_keyDown = 0;
    bool m_enlarged = false;
    bool m_showing = false; // the widgets are being brought in line with the model
    int m_modelCalls = 0;   // a model call is running (its boxes may move the focus meanwhile)
};

} // namespace tools
