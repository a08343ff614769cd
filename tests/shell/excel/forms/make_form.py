#!/usr/bin/python3
"""Writes the form of a merged name column (openpyxl), which LibreOffice then saves as a
workbook of its own:
    /usr/bin/python3 make_form.py /tmp/form.xlsx
    soffice --headless --convert-to xlsx:"Calc MS Excel 2007 XML" --outdir . /tmp/form.xlsx
    mv form.xlsx "t_Ведомость с объединением.xlsx"
"""
import sys
from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, Side

wb = Workbook()
ws = wb.active
ws.title = "Ведомость"
thin = Side(style="thin")
box = Border(left=thin, right=thin, top=thin, bottom=thin)
wrap = Alignment(wrap_text=True, vertical="top")
for col, width in zip("ABCDE", (5, 20, 15, 10, 12)):
    ws.column_dimensions[col].width = width
ws["A1"] = "Ведомость выдачи материалов"
ws["A1"].font = Font(bold=True, size=12)
ws["A2"] = "Дата: <DATE>=d0 MM2 YY г."
for col, title in zip("ABDE", ("№", "Наименование", "Кол-во", "Сумма")):
    ws[col + "3"] = title
    ws[col + "3"].font = Font(bold=True)
for row in range(3, 7):
    ws.merge_cells(f"B{row}:C{row}")
    for col in "ABCDE":
        ws[f"{col}{row}"].border = box
        ws[f"{col}{row}"].alignment = wrap
ws["A4"] = "<TableName>=tmpForm"
ws["A7"] = "Итого"
ws["E7"] = "=SUM(E4:E6)"
ws["E7"].font = Font(bold=True)
wb.save(sys.argv[1])
