# Reads a .docx with python-docx (an independent reader) and prints its body,
# one block a line, for the Quillport tests to compare:
#   P|<bold>|<size pt>|<align>|<eastAsia>|<ascii>|<breaks>|<text with \n as \\n>
#   T|<rows>x<cols>|<cell>|<cell>|...      (row by row)
#   I|<count of inline pictures>|<content types of their parts>
import sys

import docx
from docx.oxml.ns import qn

doc = docx.Document(sys.argv[1])
body = doc.element.body
paragraphs = {p._p: p for p in doc.paragraphs}
tables = {t._tbl: t for t in doc.tables}
for child in body.iterchildren():
    if child in paragraphs:
        p = paragraphs[child]
        if not p.text and not p.runs:
            print("P|empty")
            continue
        run = p.runs[0] if p.runs else None
        bold = int(bool(run is not None and run.bold))
        size = run.font.size.pt if run is not None and run.font.size is not None else 0
        fonts = run._r.rPr.find(qn("w:rFonts")) if run is not None and run._r.rPr is not None else None
        east = fonts.get(qn("w:eastAsia")) if fonts is not None else ""
        ascii_ = fonts.get(qn("w:ascii")) if fonts is not None else ""
        breaks = len(child.findall(".//" + qn("w:br")))
        align = {None: "none", 0: "left", 1: "center", 2: "right", 3: "justify"}.get(
            p.paragraph_format.alignment, str(p.paragraph_format.alignment))
        if p.paragraph_format.alignment is not None:
            align = str(p.paragraph_format.alignment).split(".")[-1].split(" ")[0].lower()
        text = p.text.replace("\n", "\\n")
        print(f"P|{bold}|{size:g}|{align}|{east}|{ascii_}|{breaks}|{text}")
    elif child in tables:
        t = tables[child]
        cells = [c.text for row in t.rows for c in row.cells]
        print(f"T|{len(t.rows)}x{len(t.columns)}|" + "|".join(cells))
types = sorted(s._inline.graphic.graphicData.pic.blipFill.blip.embed for s in doc.inline_shapes)
parts = [doc.part.related_parts[r].content_type for r in types]
print(f"I|{len(doc.inline_shapes)}|{','.join(parts)}")
