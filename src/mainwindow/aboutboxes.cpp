/*
 * Builds the help menu's texts from fixed parts, the revision number and the message catalogue.
 * The functions share no state and can be called in any order.
 */
#include "mainwindow/aboutboxes.h"

#include "app/about.h"
#include "app/messages.h"

namespace mainwindow
{

QString versionTitle(int revision)
{
    return QStringLiteral(" Tallymoor  -  9.0.") + QString::number(revision);
}

QString tipsText(const app::MessageCatalogue &catalogue)
{
    return catalogue.GetMessageText(7);
}

QString aboutText(const app::MessageCatalogue &catalogue)
{
    return catalogue.GetMessageText(10);
}

QString webSiteAddress()
{
    return QLatin1String(app::kWebSiteAddress);
}

QString mailLink(int revision)
{
    // The subject's space is written as %20 because a mailto link carries its query
    // percent-encoded. For revision 238 the subject is Tallymoor%209.0.238.
    return QStringLiteral("mailto:") + QLatin1String(app::kSupportMailAddress) +
           QStringLiteral("?subject=Tallymoor%209.0.") + QString::number(revision);
}

QString browserFailureText(const app::MessageCatalogue &catalogue)
{
    return catalogue.GetMessageText(8);
}

QString mailFailureText(const app::MessageCatalogue &catalogue)
{
    return catalogue.GetMessageText(13, QLatin1String(app::kSupportMailAddress));
}

} // namespace mainwindow
