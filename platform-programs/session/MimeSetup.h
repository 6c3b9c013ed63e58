#ifndef SESSION_MIME_SETUP_H
#define SESSION_MIME_SETUP_H

#include <string>
#include <vector>

namespace session {

// Installs every type of the theme table that the file-type database does
// not hold yet, supertypes included, each with its large and mini icon from
// `iconFolder` (NAME-32.png and NAME-16.png, NAME being the type's theme
// file name). Types already installed keep whatever icons they have, since
// a theme may have set them; so this comes before anything else installs
// types (an application hint installs the signature's supertype). Returns a line for each type or icon that
// could not be installed.
std::vector<std::string> InstallThemeTypes(const std::string& iconFolder);

// Gives web pages the link log as their preferred application, unless they
// have one.
std::vector<std::string> InstallWebPageApp();

}	// namespace session

#endif
