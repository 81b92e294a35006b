// tallymoor-imagelist [file]: the image-list editor, a small program of its own beside the
// calculator. It opens an image-list file (the calculator's own icon stores among them), or a new
// list that is saved under the given name, and edits it on its property pages.
#include "app/programname.h"
#include "app/widgetdialogs.h"
#include "imagelisteditor/imagelistdocument.h"
#include "imagelisteditor/ppgcontrol.h"
#include "imagelisteditor/ppgimages.h"
#include "imagelisteditor/propertydialog.h"
#include "platform/fieldpastes.h"
#include "platform/systemclipboard.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    app::nameProgram(QStringLiteral("tallymoor-imagelist"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool help = arguments.size() == 1 &&
                      (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"));
    if (arguments.size() > 1 || help) {
        std::fputs("usage: tallymoor-imagelist [file]\n"
                   "Edits an image-list file; a file that does not exist yet is made at the first save.\n",
                   help ? stdout : stderr);
        return help ? 0 : 2;
    }

    // The fields paste through the bounded clipboard reader, as the calculator's do.
    platform::SystemClipboard clipboard;
    platform::FieldPastes fieldPastes{clipboard};
    app::WidgetDialogs dialogs;
    imagelisteditor::ImageListDocument document;
    const QList<imagelisteditor::PropertyPage *> pages{new imagelisteditor::ppgControl(dialogs),
                                                       new imagelisteditor::ppgImages(dialogs)};
    imagelisteditor::PropertyDialog dialog(dialogs, document, pages);
    if (!arguments.isEmpty()) {
        if (const std::optional<QString> failure = document.openOrStart(arguments[0]))
            dialogs.message(*failure, app::MsgButtons::Ok, app::MsgIcon::Exclamation,
                            imagelisteditor::editorName());
    }
    dialog.exec();
    return 0;
}
