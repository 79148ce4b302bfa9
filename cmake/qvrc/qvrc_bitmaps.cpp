// qvrc: the folder bitmaps/, the BITMAP resources.
//
// Every "<id>.bmp" or "<id>-<words>.bmp" of the folder is compiled in as the
// Windows bitmap file it is (the layer's CBitmap::LoadBitmap reads it); other
// files there (the generators) are ignored.

#include "qvrc_resources.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <sstream>

void QvrcCompileBitmaps(const std::string& dir, std::vector<QvrcResource>& out)
{
    DIR* d = opendir(dir.c_str());
    if (!d) QvrcFail(dir, 0, "cannot open the bitmap folder");
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".bmp") != 0) continue;
        size_t i = 0;
        unsigned long id = 0;
        while (i < name.size() && std::isdigit((unsigned char)name[i]) && id <= 0xFFFF) id = id * 10 + (unsigned)(name[i++] - '0');
        const std::string path = dir + "/" + name;
        if (i == 0 || (name[i] != '.' && name[i] != '-') || id == 0 || id > 0xFFFF)
            QvrcFail(path, 0, "a bitmap file is named <id>.bmp or <id>-<words>.bmp, id 1 to 65535");
        std::ifstream in(path, std::ios::binary);
        if (!in) QvrcFail(path, 0, "cannot open the file");
        std::ostringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') QvrcFail(path, 0, "not a Windows bitmap file");
        QvrcResource r;
        r.type = "BITMAP";
        r.id = (unsigned)id;
        r.bytes.assign(bytes.begin(), bytes.end());
        r.file = path;  // a second file of the same id is reported by the emitter
        out.push_back(std::move(r));
    }
}
