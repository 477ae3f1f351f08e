// rc_databuilder: builds the game's data set from the sources in data/.
//   rc_databuilder --source <repo>/data --out <build>/data [--preview <dir>]
//   rc_databuilder --source <repo>/data --icons <dir>
#include <cstring>
#include <iostream>
#include <string>

#include "data_set.h"
#include "icon.h"

// Reads the command line as pairs of option and folder, then builds the data set, writes the
// icons, or does both in that order. It returns 2 when the command line is wrong and 1 when the
// work fails, with the reason on stderr.
int main(int argc, char** argv) {
    std::string source, out, preview, icons;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Checked before the name is looked at, so the ++i below always finds a value.
        if (i + 1 >= argc) {
            std::cerr << "rc_databuilder: " << option << " needs a folder\n";
            return 2;
        }
        std::string value = argv[++i];
        if (option == "--source") source = value;
        else if (option == "--out") out = value;
        else if (option == "--preview") preview = value;
        else if (option == "--icons") icons = value;
        else {
            std::cerr << "rc_databuilder: unknown option " << option << "\n";
            return 2;
        }
    }
    // The source is needed for either job; --preview alone asks for no work.
    if (source.empty() || (out.empty() && icons.empty())) {
        std::cerr << "usage: rc_databuilder --source <data sources> --out <data folder> [--preview <folder>]\n"
                     "       rc_databuilder --source <data sources> --icons <hicolor folder>\n";
        return 2;
    }
    std::string error;
    if (!out.empty() && !BuildDataSet(source, out, preview, error)) {
        std::cerr << "rc_databuilder: " << error << "\n";
        return 1;
    }
    Picture helicopter;
    // The && keeps the order: the icons are made from the helicopter picture, so a failed read
    // skips the writing.
    if (!icons.empty() && !(ReadSprite(source, "helr", helicopter, error) && WriteIcons(helicopter, icons, error))) {
        std::cerr << "rc_databuilder: " << error << "\n";
        return 1;
    }
    return 0;
}
