#!/usr/bin/env python3
"""Reads a workbook as another program would and reports what such a program would
complain of: parts without a content type, dangling relationships, rows or cells out of
order, styles or shared strings out of range, overlapping merges, elements out of the
order the file format prescribes, sheet names that a sheet may not bear, print areas and
titles of no sheet. Prints OK, or the faults and exits with 1."""
import sys
import zipfile
import posixpath
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
M = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
SHEET_ORDER = ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
               "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
               "sortState", "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr",
               "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions",
               "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks",
               "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing",
               "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
               "webPublishItems", "tableParts", "extLst"]
BOOK_ORDER = ["fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews",
              "sheets", "functionGroups", "externalReferences", "definedNames", "calcPr",
              "oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
              "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"]


def col_of(ref):
    n = 0
    for ch in ref:
        if ch.isalpha():
            n = n * 26 + ord(ch.upper()) - 64
        else:
            break
    return n


def row_of(ref):
    return int("".join(ch for ch in ref if ch.isdigit()))


def rng(ref):
    a, _, b = ref.partition(":")
    b = b or a
    return row_of(a), col_of(a), row_of(b), col_of(b)


def check_order(root, order, what, faults):
    last = -1
    for child in root:
        tag = child.tag.replace(M, "")
        if tag not in order:
            continue
        i = order.index(tag)
        if i < last:
            faults.append(f"{what}: <{tag}> out of order")
        last = max(last, i)


def main(path):
    faults = []
    z = zipfile.ZipFile(path)
    if z.testzip() is not None:
        faults.append("damaged zip")
    names = set(z.namelist())
    types = ET.fromstring(z.read("[Content_Types].xml"))
    defaults = {d.get("Extension") for d in types if d.tag.endswith("Default")}
    overrides = {o.get("PartName").lstrip("/"): o.get("ContentType")
                 for o in types if o.tag.endswith("Override")}
    for part in overrides:
        if part not in names:
            faults.append(f"content type for a missing part {part}")
    for n in names:
        ext = n.rsplit(".", 1)[-1]
        if n not in overrides and ext not in defaults:
            faults.append(f"no content type for {n}")
    for n in names:
        if not n.endswith(".rels"):
            continue
        base = posixpath.dirname(posixpath.dirname(n))
        for rel in ET.fromstring(z.read(n)):
            if rel.get("TargetMode") == "External":
                continue
            t = rel.get("Target")
            target = t.lstrip("/") if t.startswith("/") else posixpath.normpath(
                posixpath.join(base, t))
            if target not in names:
                faults.append(f"{n}: relationship to a missing part {target}")
    book = ET.fromstring(z.read("xl/workbook.xml"))
    check_order(book, BOOK_ORDER, "workbook", faults)
    if not overrides.get("xl/workbook.xml", "").endswith("sheet.main+xml"):
        faults.append("the workbook part is not typed as a workbook")
    # A target is relative to the workbook's folder, or absolute in the package ("/xl/...").
    rels = {r.get("Id"): r.get("Target").lstrip("/") if r.get("Target").startswith("/")
            else posixpath.normpath(posixpath.join("xl", r.get("Target")))
            for r in ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))}
    styles = ET.fromstring(z.read("xl/styles.xml"))
    xfs = len(styles.find("m:cellXfs", NS))
    sst = 0
    if "xl/sharedStrings.xml" in names:
        sst = len(ET.fromstring(z.read("xl/sharedStrings.xml")))
    sheets = book.find("m:sheets", NS)
    seen = set()
    for sh in sheets:
        name = sh.get("name")
        if name.lower() in seen or len(name) > 31:
            faults.append(f"sheet name {name!r} taken or too long")
        if not name or any(ch in name for ch in "[]:*?/\\") or name[0] == "'" or \
                name[-1] == "'" or any(ord(ch) < 32 for ch in name):
            faults.append(f"sheet name {name!r} not one a sheet may bear")
        seen.add(name.lower())
        part = rels[sh.get(R + "id")]
        ws = ET.fromstring(z.read(part))
        check_order(ws, SHEET_ORDER, name, faults)
        last_row = 0
        for row in ws.find("m:sheetData", NS):
            r = int(row.get("r"))
            if r <= last_row:
                faults.append(f"{name}: row {r} after row {last_row}")
            last_row = r
            last_col = 0
            for c in row:
                ref = c.get("r")
                if row_of(ref) != r or col_of(ref) <= last_col:
                    faults.append(f"{name}: cell {ref} out of place in row {r}")
                last_col = col_of(ref)
                if int(c.get("s", "0")) >= xfs:
                    faults.append(f"{name}: {ref} has a style beyond the styles")
                v = c.find("m:v", NS)
                if c.get("t") == "s" and (v is None or int(v.text) >= sst):
                    faults.append(f"{name}: {ref} has a shared string beyond the table")
        merges = ws.find("m:mergeCells", NS)
        if merges is not None:
            boxes = [rng(m.get("ref")) for m in merges]
            if merges.get("count") and int(merges.get("count")) != len(boxes):
                faults.append(f"{name}: merge count wrong")
            for i, a in enumerate(boxes):
                for b in boxes[i + 1:]:
                    if not (a[2] < b[0] or b[2] < a[0] or a[3] < b[1] or b[3] < a[1]):
                        faults.append(f"{name}: merges {a} and {b} overlap")
    names_el = book.find("m:definedNames", NS)
    if names_el is not None:
        for dn in names_el:
            local = dn.get("localSheetId")
            if local is not None and int(local) >= len(sheets):
                faults.append(f"name {dn.get('name')} on a missing sheet")
            # The print's area and titles are names of their sheet; a workbook's name of that
            # spelling is a name of its own, and no print takes it.
            if dn.get("name", "").startswith("_xlnm.Print_") and local is None:
                faults.append(f"{dn.get('name')} belongs to no sheet")
    if faults:
        print("\n".join(faults))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
