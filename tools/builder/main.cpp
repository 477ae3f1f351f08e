// rc_databuilder: builds the game's data set from the sources in data/.
//   rc_databuilder --source <repo>/data --out <build>/data [--preview <dir>]
#include <cstring>
#include <iostream>
#include <string>

#include "data_set.h"

int main(int argc, char** argv) {
    std::string source, out, preview;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "rc_databuilder: " << option << " needs a folder\n";
            return 2;
        }
        std::string value = argv[++i];
        if (option == "--source") source = value;
        else if (option == "--out") out = value;
        else if (option == "--preview") preview = value;
        else {
            std::cerr << "rc_databuilder: unknown option " << option << "\n";
            return 2;
        }
    }
    if (source.empty() || out.empty()) {
        std::cerr << "usage: rc_databuilder --source <data sources> --out <data folder> [--preview <folder>]\n";
        return 2;
    }
    std::string error;
    if (!BuildDataSet(source, out, preview, error)) {
        std::cerr << "rc_databuilder: " << error << "\n";
        return 1;
    }
    return 0;
}
