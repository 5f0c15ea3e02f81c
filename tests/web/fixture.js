// Writes a small web test into a folder, around the scripts that
// web_fixture_writer gives: the frame set, the control page with its data
// arrays, toolbar and slider, pre-test pages and question pages with the
// layers and handlers the control script works on, feedback pages and the
// pictures they name (one-pixel GIFs of a colour each).
'use strict';
const fs = require('fs');
const path = require('path');

const CR = '\r';

// A one-pixel GIF of one colour.
function gif(rgb) {
  return Buffer.from([
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0x80, 0, 0,
    rgb[0], rgb[1], rgb[2], 0, 0, 0,
    0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3b]);
}

const colours = {
  blank: [255, 255, 255], Slider: [40, 40, 160], slideline: [200, 200, 220], owl: [150, 110, 60],
  StartTest0: [60, 160, 60], s1: [220, 220, 220], s2: [160, 200, 255], tfL: [230, 230, 230], tfR: [210, 210, 210],
  tf3: [120, 220, 120], tf4: [220, 120, 120], tick: [0, 170, 0], cross: [200, 0, 0], pic: [240, 190, 60],
  picover: [250, 220, 120], picdown: [200, 150, 20],
};

function div(id, left, top, width, height, z, visible, inner) {
  return '<div' + (id ? ' id="' + id + '"' : '') + ' style="position: absolute; top: ' + top + 'px; left: ' + left +
    'px; width: ' + width + 'px; height: ' + height + 'px; z-index: ' + z + '; visibility: ' +
    (visible ? 'visible' : 'hidden') + '; ">' + CR + inner + CR + '</div>' + CR;
}

function img(name, width, height, extra) {
  return '<img src="Buttons/' + name + '.gif" width="' + width + '" height="' + height + '" border="0"' +
    (extra ? ' ' + extra : '') + '>';
}

// A JavaScript value as it stands in the control page's arrays.
function js(value) {
  if (Array.isArray(value)) return '[' + value.map(js).join(', ') + ']';
  if (typeof value === 'string') return JSON.stringify(value).replace(/</g, '\\x3C');
  return String(value);
}

const typeOf = { select: 1, tf: 2 };

function elementType(e) {
  if (e.kind === 'field') return e.type;
  if (e.kind === 'drag') return e.type;
  return typeOf[e.kind];
}

function startAnswer(e) {
  const t = elementType(e);
  if (t <= 2) return 0;
  if (t <= 7) return '';
  return -1;
}

function correctAnswers(e) {
  if (e.kind === 'field') return e.answers;
  if (e.kind === 'drag') return [e.home[0], e.home[1]].concat(e.targets.map((t) => t.join(',')));
  return [];
}

// The layers of one answer element; N names a script function.
function elementLayers(e, N) {
  const show = (s) => "document.getElementById('" + e.id + s + "').style.visibility='visible';";
  const hide = (s) => "document.getElementById('" + e.id + s + "').style.visibility='hidden';";
  const shown = (s) => "document.getElementById('" + e.id + s + "').style.visibility=='visible'";
  const hideMarks = hide('tick') + hide('cross');
  const chosen = 'parent.control.' + N('checkSelections') + "('" + e.id + "');";
  const taken = 'parent.control.' + N('removeSelection') + "('" + e.id + "');";
  const marks = (x, y) => div(e.id + 'tick', x, y, 40, 40, 30, false, img('tick', 40, 40)) +
    div(e.id + 'cross', x, y, 40, 40, 30, false, img('cross', 40, 40));
  let out = '';
  if (e.kind === 'select') {
    const w = 120, h = 30;
    const press = 'onmousedown="' + hideMarks + 'if (' + shown('2div') + ') {' + hide('2div') + taken + '} else {' +
      show('2div') + chosen + '}"';
    out += div(e.id + '0div', e.x, e.y, w, h, 20, true, img('s1', w, h, press));
    out += div(e.id + '1div', e.x, e.y, w, h, 21, false, img('s1', w, h, press));
    out += div(e.id + '2div', e.x, e.y, w, h, 22, false, img('s2', w, h, press));
    out += div(e.id + 'label', e.x + 130, e.y + 6, 200, 20, 23, true, e.label || e.id);
    out += marks(e.x + w - 20, e.y - 5);
  } else if (e.kind === 'tf') {
    const w = 160, h = 30, half = 80;
    const left = 'onmousedown="' + hideMarks + 'if (' + shown('3div') + ') {' + hide('3div') + taken + '} else {' +
      show('3div') + hide('4div') + chosen + '}"';
    const right = 'onmousedown="' + hideMarks + 'if (' + shown('4div') + ') {' + hide('4div') + taken + '} else {' +
      show('4div') + hide('3div') + chosen + '}"';
    out += div(e.id + '0div', e.x, e.y, w, h, 20, true, img('tfL', half, h, left) + img('tfR', half, h, right));
    for (const k of [1, 2, 5, 6]) out += div(e.id + k + 'div', e.x + (k < 5 ? 0 : half), e.y, half, h, 21, false, img('tfL', half, h));
    out += div(e.id + '3div', e.x, e.y, half, h, 22, false, img('tf3', half, h, left));
    out += div(e.id + '4div', e.x + half, e.y, half, h, 22, false, img('tf4', half, h, right));
    out += marks(e.x + w - 20, e.y - 5);
  } else if (e.kind === 'field') {
    out += div(e.id + '0div', e.x, e.y, 140, 24, 20, true,
      '<input type="text" id="' + e.id + '" name="' + e.id + '" size="19" onkeydown="' + hideMarks + '">');
    out += marks(e.x + 120, e.y - 8);
  } else if (e.kind === 'drag') {
    const [w, h] = e.size;
    for (const t of e.targets) {
      out += div('', t[1], t[2], t[3], t[4], 1, true,
        '<table width="100%" height="100%" style="border: 1px dashed #888"><tr><td></td></tr></table>');
    }
    if (e.type <= 9) {
      out += div(e.id + '0div', e.home[0], e.home[1], w, h, 30, true,
        '<button name="' + e.id + '" class="drag1" style="width: ' + w + 'px; height: ' + h + 'px">' +
        '<font face="Arial" size="2">' + (e.label || e.id) + '</font></button>');
    } else {
      const cls = e.pictures ? 'drag2' : 'drag1';
      out += div(e.id + '0div', e.home[0], e.home[1], w, h, 20, true,
        img('pic', w, h, 'name="' + e.id + '" class="' + cls + '"'));
      if (e.pictures) {
        out += div(e.id + '1div', e.home[0], e.home[1], w, h, 21, false, img('picover', w, h, 'name="' + e.id + '" class="drag2"'));
        out += div(e.id + '2div', e.home[0], e.home[1], w, h, 22, false, img('picdown', w, h, 'name="' + e.id + '" class="drag2"'));
      }
    }
    out += marks(e.home[0] + w - 20, e.home[1] + h - 20);
  }
  return out;
}

function page(head, bodyTag, body) {
  return '<html>' + CR + '<head>' + CR +
    '<meta http-equiv="content-type" content="text/html;charset=ISO-8859-1">' + CR +
    '<script src="p.js" name="pCode"></script>' + CR + head + '</head>' + CR + bodyTag + CR + body +
    '</body>' + CR + '</html>';
}

function questionPage(test, n, question, N) {
  let body = div('cover', 0, 0, test.width, test.height, 50, false, img('blank', test.width, test.height));
  body += div('heading', 10, 10, 500, 30, 1, true, '<font face="Arial" size="4"><b>Question ' + n + ': ' +
    (question.text || '') + '</b></font>');
  for (const fb of question.feedback || []) {
    body += div(fb.name + 'div', 400, 300, 220, 100, 30, false,
      '<iframe name="' + fb.name + 'frame" id="' + fb.name + 'frame" src="blank.htm" width="220" height="100"></iframe>');
  }
  for (const e of question.elements) body += elementLayers(e, N);
  return page('', '<body marginwidth="0" marginheight="0" topmargin="0" leftmargin="0" onLoad="parent.control.' +
    N('restoreAnswer') + '();" bgcolor="#ffffff">', body);
}

function preTestPage(test, n, pre, N) {
  const W = test.width, H = test.height;
  let body = div('StartTestdiv0', Math.floor(W / 2) - 55, Math.floor(H / 2) - 100, 110, 26, 50, false,
    img('StartTest0', 110, 26, 'onmouseup="parent.control.' + N('startTest') + '();"'));
  body += div('heading', 10, 10, 500, 30, 1, true, '<font face="Arial" size="4">Before the test, page ' + n + '</font>');
  if (pre && pre.startPicture) {
    body += div('picdiv', 20, 60, 60, 60, 1, true,
      img('pic', 60, 60, 'name="stbutton" onmousedown="parent.control.' + N('startTest') + '();"'));
  }
  return page('', '<body marginwidth="0" marginheight="0" topmargin="0" leftmargin="0" onLoad="parent.control.' +
    N('checkPreTest') + '();" bgcolor="#ffffff">', body);
}

function toolbar(test, N) {
  const W = test.width;
  const buttons = [['Help', 2, 51, false, '', ''], ['Arrow1', 54, 26, false, N('qMove') + '(' + N('questionPos') + ' - 1)', '']];
  let left = W - 54;
  buttons.push(['Finish', left, 52, true, N('finishTest') + '()', '']);
  if (test.marking) buttons.push(['Mark', left -= 54, 52, true, N('markAnswer') + '()', '']);
  if (test.cheating) buttons.push(['Cheat', left -= 54, 52, true, N('showAnswer') + '()', N('restoreAnswer') + '()']);
  buttons.push(['Arrow2', left - 28, 26, false, N('qMove') + '(' + N('questionPos') + ' + 1)', '']);
  let out = '';
  for (const [name, x, w, cover, down, up] of buttons) {
    const handlers = (down ? 'onmousedown="' + down + ';"' : '') + (up ? ' onmouseup="' + up + ';" onmouseout="' + up + ';"' : '');
    out += div(name + 'div0', x, 2, w, 26, 1, true, img(name + '0', w, 26, handlers));
    if (cover) out += div(name + 'div3', x, 2, w, 26, 3, true, img(name + '3', w, 26));
  }
  return out;
}

function controlPage(test, scriptText, N) {
  const k = (test.marking ? 1 : 0) + (test.cheating ? 1 : 0);
  const sliderMax = test.width - 110 - 54 * k;
  const qs = test.questions;
  const aButtons = ["'Finish'"].concat(test.marking ? ["'Mark'"] : []).concat(test.cheating ? ["'Cheat'"] : []);
  const globals = [
    [N('questionNum'), '0'], [N('questionPos'), '0'], [N('sliderMouseDown'), '0'], [N('qSliderMax'), String(sliderMax)],
    [N('qElementsListG'), js(qs.map((q) => q.elements.map((e) => e.id)))],
    [N('qTypesListG'), js(qs.map((q) => q.elements.map(elementType)))],
    [N('qMarksListG'), js(qs.map((q) => q.elements.map((e) => e.marks)))],
    [N('questionNumberListG'), js(qs.map((q, n) => n))],
    [N('qMaxSelectionsG'), js(qs.map((q) => q.maxSelections || 0))],
    [N('userAnswersG'), js(qs.map((q) => q.elements.map(startAnswer)))],
    [N('correctAnswersG'), js(qs.map((q) => q.elements.map(correctAnswers)))],
    [N('qfbackCriteriaG'), js(qs.map((q) => (q.feedback || []).map((f) => [f.name, f.criterion, f.min || 0, f.max || 0, f.match || 0])))],
    [N('qshowAllfbs'), js(qs.map((q) => q.showAll || 0))],
    [N('qDetailsG'), js([test.name, test.examiner || '', test.created || ''])],
    [N('qOptionsG'), js([test.review ? 1 : 0, test.printing ? 1 : 0, test.random ? 1 : 0])],
    [N('aButtonsG'), '[' + aButtons.join(',') + ']'],
    [N('pLength'), String(test.preTest || 0)],
  ];
  let text = '<html>' + CR + '<head>' + CR + '<meta http-equiv="content-type" content="text/html;charset=ISO-8859-1">' + CR +
    '<script><!--' + CR;
  for (const [name, value] of globals) text += 'var ' + name + ' = ' + value + ';' + CR;
  text += 'document.onmousedown=' + N('checkSlider') + ';' + CR + 'document.onmouseup=' + N('sliderfinish') + ';' + CR;
  text += 'var ' + N('selectionsG') + ' = Array();' + CR + 'var ' + N('startDate') + ' = new Date();' + CR +
    'var ' + N('endDate') + ' = new Date();' + CR + 'var ' + N('examStatus') + ' = 0;' + CR +
    'var ' + N('resultsText') + " = '';" + CR + 'var cd, obj, obj2, obj3, xt, yt, xs, ys, xInc, yInc;' + CR;
  text += scriptText;
  text += '//-->' + CR + '</script>' + CR + '</head>' + CR;
  text += '<body marginwidth="0" marginheight="0" topmargin="0" leftmargin="0" bgcolor="#ffffff" onload="' +
    N('startContent') + '();">' + CR;
  text += toolbar(test, N);
  text += div('Sliderdiv', 82, 2, 26, 26, 4, true, img('Slider', 26, 26, 'class="slide"'));
  text += div('', 82, 2, sliderMax - 56, 26, 1, true, img('slideline', sliderMax - 56, 26, 'onmousedown="' + N('sliderClick') + '(event);"'));
  text += '</body>' + CR + '</html>';
  return text;
}

// Writes the test into folder; scripts holds script.js, p.js and the name
// table as web_fixture_writer wrote them.
function writeTest(folder, test, scripts) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(path.join(folder, 'Buttons'), { recursive: true });
  const N = (plain) => {
    if (!(plain in scripts.names)) throw new Error('no given name for ' + plain);
    return scripts.names[plain];
  };
  const write = (name, text) => fs.writeFileSync(path.join(folder, name), Buffer.from(text, 'latin1'));
  write('frame.htm', '<html>' + CR + '<head>' + CR + '<title>' + test.name.replace(/&/g, '&amp;').replace(/</g, '&lt;') +
    '</title>' + CR + '</head>' + CR + '<frameset rows="*,30" border="0">' + CR +
    '<frame name="question" src="blank.htm" noresize scrolling="no">' + CR +
    '<frame name="control" src="control.htm" noresize scrolling="no">' + CR + '</frameset>' + CR + '</html>');
  write('blank.htm', '<html><body bgcolor="#ffffff"></body></html>');
  write('control.htm', controlPage(test, scripts.script, N));
  write('p.js', scripts.pageScript);
  for (let n = 0; n < (test.preTest || 0); n++) write('p' + n + '.htm', preTestPage(test, n, (test.preTestPages || [])[n], N));
  test.questions.forEach((q, n) => {
    write('q' + n + '.htm', questionPage(test, n, q, N));
    for (const fb of q.feedback || []) {
      write('q' + n + fb.name + '.htm', '<html><body bgcolor="#ffffe0"><p>Feedback ' + fb.name + '</p></body></html>');
    }
  });
  const pictures = new Set(['blank', 'Slider', 'slideline', 'owl', 'StartTest0', 's1', 's2', 'tfL', 'tfR', 'tf3', 'tf4',
    'tick', 'cross', 'pic', 'picover', 'picdown']);
  for (const b of ['Help', 'Arrow1', 'Arrow2', 'Finish', 'Mark', 'Cheat']) {
    pictures.add(b + '0');
    pictures.add(b + '3');
  }
  for (const p of pictures) {
    const base = p.replace(/[03]$/, '');
    const colour = colours[p] || (p.endsWith('3') ? [170, 170, 170] : { Help: [90, 90, 200], Finish: [200, 60, 60], Mark: [60, 160, 60], Cheat: [200, 150, 40] }[base] || [120, 120, 120]);
    fs.writeFileSync(path.join(folder, 'Buttons', p + '.gif'), gif(colour));
  }
}

// Reads what web_fixture_writer wrote.
function readScripts(folder) {
  const names = {};
  for (const line of fs.readFileSync(path.join(folder, 'names.txt'), 'latin1').split('\n')) {
    const [plain, given] = line.split(' ');
    if (plain) names[plain] = given;
  }
  return {
    script: fs.readFileSync(path.join(folder, 'script.js'), 'latin1'),
    pageScript: fs.readFileSync(path.join(folder, 'p.js'), 'latin1'),
    names,
  };
}

module.exports = { writeTest, readScripts };
