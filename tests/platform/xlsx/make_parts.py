"""Writes the workbook of the sheet-copy test as openpyxl makes it: sheet Форма with three
names in B4:B6 and their sums in D4:D6, a note on D4, the table Коды over F1:G4, D8 summing
the table's column Код, and a column chart of D4:D6. Exit code 77: openpyxl is missing."""
import sys

try:
    from openpyxl import Workbook
    from openpyxl.chart import BarChart, Reference
    from openpyxl.comments import Comment
    from openpyxl.worksheet.table import Table, TableStyleInfo
except ImportError:
    sys.exit(77)

wb = Workbook()
ws = wb.active
ws.title = "Форма"
rows = [("Бумага", 1200), ("Картридж", 5000), ("Папки", 7000)]
for i, (name, amount) in enumerate(rows):
    ws.cell(4 + i, 2, name)
    ws.cell(4 + i, 4, amount)
ws["D4"].comment = Comment("Сверено с накладной", "Бухгалтер")
ws["F1"] = "Код"
ws["G1"] = "Название"
for i in range(3):
    ws.cell(2 + i, 6, i + 1)
    ws.cell(2 + i, 7, rows[i][0])
table = Table(displayName="Коды", ref="F1:G4")
table.tableStyleInfo = TableStyleInfo(name="TableStyleMedium9", showRowStripes=True)
ws.add_table(table)
ws["D8"] = "=SUM(Коды[Код])"
chart = BarChart()
chart.add_data(Reference(ws, min_col=4, min_row=4, max_row=6))
chart.set_categories(Reference(ws, min_col=2, min_row=4, max_row=6))
ws.add_chart(chart, "A10")
wb.save(sys.argv[1])
