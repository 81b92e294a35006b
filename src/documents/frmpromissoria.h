#pragma once
// frmPromissoria, the promissory note window: a 1:1 model of the paper note in pixels, filled with
// the calculator's amount, its words over two lines and the due date in figures and words, the
// next document number and the texts of the last note. It keeps nine named layout models, moves
// its fields in adjust mode and prints itself. The logic lives beside it (note layout, note
// fill-in, word lines, field adjusting); this class wires the controls to it.
#include "documents/adjustmode.h"
#include "documents/currentprinter.h"
#include "documents/docwindow.h"
#include "documents/fieldadjust.h"
#include "tools/common/toolwindow.h"

#include <QSize>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace controls
{
class XPButton;
}

namespace documents
{

// What the note window needs beyond every tool window's context.
struct NoteServices {
    DocumentPrinting &printing;
    // The screen's width in logical pixels (a narrow screen gets a warning at each activation).
    std::function<int()> screenWidth = {};
};

class frmPromissoria final : public tools::ToolWindow
{
    Q_OBJECT
public:
    // The fifteen printable fields, in the order of the window's table (and of the tab order and
    // the layout models).
    enum Field {
        Dia,
        Mes,
        Ano,
        Numero,
        Valor,
        AosDias,
        Pagarei,
        Credor,
        Credor2,
        Extenso1,
        Extenso2,
        Cidade,
        Emitente,
        Emitente2,
        Endereco,
        FieldCount
    };
    // The client area as designed: the note's size in pixels.
    static constexpr QSize DesignSize{780, 324};
    // The note prints on a turned sheet, whatever its layout and the printer: its design reaches
    // 759 pixels to the right, more than the 745 that an upright A4 sheet holds within the
    // 6.35 mm edges most printers leave.
    static constexpr QPageLayout::Orientation PageOrientation = QPageLayout::Landscape;

    frmPromissoria(tools::ToolContext context, NoteServices services, QWidget *parent = nullptr);
    ~frmPromissoria() override;

    // What the main window hands over: the due date as typed (read by the load), the amount, then
    // the amount in words.
    void setSCorta(const QString &dueDate) { sCorta = dueDate; }
    void setValor(const QString &text);
    void setTag(const QString &tag) { m_tag = tag; }
    QString tag() const { return m_tag; }
    void receive(const mainwindow::DocumentHandOver &handOver) override;

    void Form_Load() override;
    void Form_Activate() override;
    // The close steps, while the window is still shown: its height, the unsaved-layout question.
    void Form_QueryUnload() override;

    void chkNegrito_Click();
    void cbModelo_Click();
    void cmdSalvar_Click();

    void Check2_Click();
    void Form_MouseDown(int Button, QPoint at);
    void Form_MouseMove(int Button, QPoint at);
    void Form_MouseUp();
    void ClearFieldSelection();
    // A field's MouseMove hook: the drag step, the cursor, and the row partners' Top.
    void field_MouseMove(Field field, int Button, QPoint cursor);

    void cmdConf_Click();
    void cmdImprimir_Click();

    QLineEdit *field(Field f) const { return m_fields[f]; }
    const RubberBand &band() const { return m_adjust->band(); }
    QString modelSuffix() const { return ModelSuffix; }

protected:
    bool unloadMustWait() const override { return m_busy > 0; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void startAdjustMode();
    QList<QLineEdit *> fields() const { return {m_fields.begin(), m_fields.end()}; }
    void fillDueDate();
    void activationSteps();
    // The amount in words over the two words lines, and the due date's words, each with as much
    // filler as ends inside its field.
    void showWordLines();
    void showDueWords();
    void setFieldText(Field f, const QString &text);
    void setSaveEnabled(bool enabled);
    int screenWidth() const;
    WordLines wordLines() const;
    bool printable();
    void hideForPrinting();
    void saveTexts();

    const tools::ToolContext &c;
    NoteServices s;
    std::array<QLineEdit *, FieldCount> m_fields{};
    controls::XPButton *cmdConf = nullptr, *cmdImprimir = nullptr, *cmdSalvar = nullptr;
    QLabel *lblCopias = nullptr, *lblAviso = nullptr, *lblLocal = nullptr;
    QComboBox *lstCopias = nullptr, *cbModelo = nullptr;
    QCheckBox *chkNegrito = nullptr, *Check2 = nullptr;

    QString sCorta;
    QString m_tag;
    QString m_dueLine;  // the due date in words, before the filler
    QString m_dueWords; // the due date in words, without the blank and the filler after them
    QString ModelSuffix;
    // Made as the window's last building step; the handlers that use it run from its first showing.
    std::optional<AdjustMode> m_adjust;
    int m_busy = 0; // handlers running; a close waits for them
    bool m_printing = false;
};

} // namespace documents
