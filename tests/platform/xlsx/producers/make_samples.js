// Writes the sample workbooks of two JavaScript writers, as the tests expect them:
//   cd <scratch folder> && npm install exceljs xlsx
//   NODE_PATH=<scratch folder>/node_modules node make_samples.js <this folder>
// exceljs.xlsx: the form of test_producers.cpp (a merged name column, a total with its cached
// result, a comment, a validation, a conditional format, a page break, a print area, a table
// object and a total on another sheet). sheetjs.xlsx: dates kept as dates (t="d", ISO text).
const path = require('path');
const ExcelJS = require('exceljs');
const XLSX = require('xlsx');
const out = process.argv[2] || '.';

async function exceljs() {
  const wb = new ExcelJS.Workbook();
  const ws = wb.addWorksheet('Форма');
  [5, 20, 10, 12].forEach((w, i) => { ws.getColumn(i + 1).width = w; });
  ws.getCell('A1').value = 'Ведомость';
  ws.getCell('A3').value = '№';
  ws.getCell('B3').value = 'Наименование';
  ws.mergeCells('B3:C3');
  ws.getCell('D3').value = 'Сумма';
  [[1, 'Бумага', 1200], [2, 'Картридж', 5000], [3, 'Папки', 7000]].forEach((r, i) => {
    const n = 4 + i;
    ws.getCell('A' + n).value = r[0];
    ws.getCell('B' + n).value = r[1];
    ws.mergeCells(`B${n}:C${n}`);
    ws.getCell('D' + n).value = r[2];
  });
  ws.getCell('A7').value = 'Итого';
  ws.getCell('D7').value = { formula: 'SUM(D4:D6)', result: 13200 };
  ws.getCell('D7').note = 'Итог по ведомости';
  ws.getCell('D8').value = { formula: 'D7*2', result: 26400 };
  ws.dataValidations.add('D4:D6', { type: 'decimal', operator: 'greaterThanOrEqual',
                                    formulae: [0], allowBlank: true });
  ws.addConditionalFormatting({ ref: 'D4:D6', rules: [{ type: 'cellIs', operator: 'greaterThan',
                                formulae: [4000], style: { font: { bold: true } } }] });
  ws.getRow(5).addPageBreak();
  ws.pageSetup.printArea = 'A1:D8';
  const t = wb.addWorksheet('Справочник');
  t.addTable({ name: 'Коды', ref: 'A1', headerRow: true,
               columns: [{ name: 'Код' }, { name: 'Название' }],
               rows: [[1, 'один'], [2, 'два'], [3, 'три']] });
  const s = wb.addWorksheet('Итоги');
  s.getCell('A1').value = 'Всего';
  s.getCell('B1').value = { formula: 'Форма!D7', result: 13200 };
  wb.definedNames.add("'Форма'!$D$7", 'Итог');
  await wb.xlsx.writeFile(path.join(out, 'exceljs.xlsx'));
}

function sheetjs() {
  const ws = {
    '!ref': 'A1:D7',
    A1: { t: 's', v: 'Ведомость' },
    C1: { t: 'd', v: new Date(Date.UTC(2024, 2, 5)), z: 'dd.mm.yyyy' },
    A3: { t: 's', v: '№' }, B3: { t: 's', v: 'Наименование' }, D3: { t: 's', v: 'Сумма' },
    A4: { t: 'n', v: 1 }, B4: { t: 's', v: 'Бумага' }, D4: { t: 'n', v: 1200 },
    A5: { t: 'n', v: 2 }, B5: { t: 's', v: 'Картридж' }, D5: { t: 'n', v: 5000 },
    A6: { t: 'n', v: 3 }, B6: { t: 's', v: 'Папки' }, D6: { t: 'n', v: 7000 },
    A7: { t: 's', v: 'Итого' }, D7: { t: 'n', v: 13200, f: 'SUM(D4:D6)' },
    C7: { t: 'd', v: new Date(Date.UTC(2024, 2, 5, 10, 30, 0)), z: 'dd.mm.yyyy hh:mm' },
    '!merges': ['B3:C3', 'B4:C4', 'B5:C5', 'B6:C6'].map(XLSX.utils.decode_range),
  };
  const wb = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(wb, ws, 'Лист 1');
  wb.Workbook = { Names: [{ Name: 'Итог', Ref: "'Лист 1'!$D$7" }] };
  XLSX.writeFile(wb, path.join(out, 'sheetjs.xlsx'), { cellDates: true, bookSST: true });
}

exceljs().then(sheetjs);
