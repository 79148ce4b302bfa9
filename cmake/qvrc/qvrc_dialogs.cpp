// qvrc: the folder dialogs/, the DIALOG resources.
//
// Every "<id>.ui" of the folder is compiled in as the Qt Designer file it is,
// under the type "DIALOG"; the window layer builds the form from it when a
// dialog or page of that id is made, so a module's template is found along
// the resource chain like its strings. Other files are ignored.

#include "qvrc_resources.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>

void QvrcCompileDialogs(const std::string& dir, std::vector<QvrcResource>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d) QvrcFail(dir, 0, "cannot open the dialog folder");
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.size() < 4 || name.compare(name.size() - 3, 3, ".ui") != 0) continue;
        size_t i = 0;
        unsigned long id = 0;
        while (i < name.size() && std::isdigit((unsigned char)name[i]) && id <= 0xFFFF) id = id * 10 + (unsigned)(name[i++] - '0');
        const std::string path = dir + "/" + name;
        if (i == 0 || i + 3 != name.size() || id == 0 || id > 0xFFFF)
            QvrcFail(path, 0, "a dialog template is named <id>.ui, id 1 to 65535");
        std::ifstream in(path, std::ios::binary);
        if (!in) QvrcFail(path, 0, "cannot open the file");
        std::ostringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        if (bytes.find("<ui") == std::string::npos || bytes.find("</ui>") == std::string::npos)
            QvrcFail(path, 0, "not a Qt Designer file (no <ui> element)");
        QvrcResource r;
        r.type = "DIALOG";
        r.id = (unsigned)id;
        r.bytes.assign(bytes.begin(), bytes.end());
        r.file = path;
        out.push_back(std::move(r));
    }
}
