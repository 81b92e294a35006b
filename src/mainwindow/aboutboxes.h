#pragma once
// The texts of the help menu: the tips and about boxes, the web site they offer, the support mail
// link and the failure messages of both.
#include <QString>

namespace app
{
class MessageCatalogue;
}

namespace mainwindow
{

// The revision of the program's version 9.0.238; "9.0." itself is fixed in the texts.
inline constexpr int kRevision = 238;

// " Tallymoor  -  9.0.238": the title of the tips and about boxes.
QString versionTitle(int revision = kRevision);

// Message 7 (operating tips) and message 10 (about); both end with the offer to visit the site.
QString tipsText(const app::MessageCatalogue &catalogue);
QString aboutText(const app::MessageCatalogue &catalogue);

// The program's web site.
QString webSiteAddress();
// "mailto:" + the support address + "?subject=Tallymoor%209.0." + the revision.
QString mailLink(int revision = kRevision);

// Message 8: the browser could not be opened.
QString browserFailureText(const app::MessageCatalogue &catalogue);
// Message 13 with the support address on its own line.
QString mailFailureText(const app::MessageCatalogue &catalogue);

} // namespace mainwindow
