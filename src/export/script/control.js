// The control script of a web test. It lives in the control frame for as
// long as the test window is open and keeps every piece of the test's state;
// the pages in the question frame call it as parent.control.<name> and it
// reaches their elements through parent.question.
//
// The build writes each function below as one block of the control page,
// renamed and in a random order, so each function stands alone at the top
// level, starts with "function" in the first column and ends with a "}" in
// the first column. Lines that hold only a comment are left out of the page.
// Texts in '@A<k>@' and '@B<k>@' are the interface texts, filled in by the
// build and escaped for the string they stand in.
//
// Marks are counted in whole hundredths, so that sums are exact: 0.1 + 0.2
// is 30 hundredths and equals a criterion of 0.3.

// The script's own state, beside the globals the page writer declares.
// The page the question frame was told to load and has not yet reported
// ('' when none): while it loads, the answers on show belong to no question.
var loadingPage = '';
// The timer of the glide under way, or 0.
var glideTimer = 0;
// The question order is drawn once, when the test window opens.
var orderDrawn = 0;

function startContent() {
    if (orderDrawn == 0) {
        orderDrawn = 1;
        if (qOptionsG[2] == 1) randqList();
    }
    if (pLength < 1) examStatus = 1;
    showHideButtons();
    questionPos = 0;
    questionNum = questionNumberListG[0];
    if (examStatus == 0) {
        loadPage('p0.htm');
        parent.document.title = qDetailsG[0] + ': (' + '@A15@' + ')';
    } else {
        loadPage('q' + questionNum + '.htm');
    }
    positionSlider();
}

// Every order is equally likely, and no question is ever left out.
function randqList() {
    var source = questionNumberListG.slice(0);
    var a, c, temp;
    for (c = source.length - 1; c > 0; c--) {
        a = Math.floor(Math.random() * (c + 1));
        temp = source[c];
        source[c] = source[a];
        source[a] = temp;
    }
    questionNumberListG = source;
}

function checkPreTest() {
    if (!pageReady()) return;
    var doc = parent.question.document;
    if (questionPos + 1 == pLength && doc.getElementsByName('stbutton').length == 0 &&
        doc.getElementById('stbutton') == null) {
        setShown('StartTestdiv0', 1);
    }
}

function startTest() {
    if (!pageReady()) return;
    pLength = 0;
    startContent();
}

function qMove(pos) {
    pos = parseInt(pos, 10);
    // A press while the next page is still loading would store one
    // question's answers under another: it does nothing.
    if (!pageReady()) {
        positionSlider();
        return;
    }
    if (isNaN(pos) || pos < 0) return;
    if (examStatus == 0) {
        if (pos < pLength && pos != questionPos) {
            questionPos = pos;
            loadPage('p' + pos + '.htm');
        }
        positionSlider();
        return;
    }
    var n = qElementsListG.length;
    if (examStatus == 2) n = n + 1;
    if (pos >= n) return;
    if (pos == questionPos) {
        positionSlider();
        return;
    }
    if (examStatus == 1) {
        getUserAnswers();
        questionPos = pos;
        questionNum = questionNumberListG[pos];
        loadPage('q' + questionNum + '.htm');
    } else {
        questionPos = pos;
        if (pos == 0) {
            writeResults();
        } else {
            questionNum = questionNumberListG[pos - 1];
            loadPage('q' + questionNum + '.htm');
        }
    }
    positionSlider();
}

function positionSlider() {
    var n = pLength;
    if (examStatus == 1) n = qElementsListG.length;
    if (examStatus == 2) n = qElementsListG.length + 1;
    var knob = document.getElementById('Sliderdiv');
    if (n < 2) {
        knob.style.left = '82px';
    } else {
        knob.style.left = parseInt(((qSliderMax - 82) / (n - 1)) * questionPos + 82, 10) + 'px';
    }
}

function sliderClick(e) {
    e = e || window.event;
    if (e.clientX > parseInt(document.getElementById('Sliderdiv').style.left, 10)) {
        qMove(questionPos + 1);
    } else {
        qMove(questionPos - 1);
    }
}

function checkSlider(e) {
    e = e || window.event;
    var pressed = e.target || e.srcElement;
    if (pressed && pressed.className == 'slide') {
        sliderMouseDown = true;
        document.onmousemove = sliderMMove;
        // The knob is a picture: the browser would otherwise start dragging
        // the picture itself and send no more moves.
        if (e.preventDefault) e.preventDefault();
        return false;
    }
}

function sliderMMove(e) {
    e = e || window.event;
    if (sliderMouseDown) {
        var newPos = e.clientX - 13;
        if (newPos >= 82 && newPos <= qSliderMax) {
            document.getElementById('Sliderdiv').style.left = newPos + 'px';
        }
        return false;
    }
}

function sliderfinish() {
    if (!sliderMouseDown) return;
    sliderMouseDown = false;
    var n = pLength;
    if (examStatus == 1) n = qElementsListG.length;
    if (examStatus == 2) n = qElementsListG.length + 1;
    if (n > 1) {
        var newPos = parseInt(document.getElementById('Sliderdiv').style.left, 10) - 82;
        var pixelsPerQ = (qSliderMax - 82) / (n - 1);
        qMove(parseInt(newPos / pixelsPerQ + 0.5, 10));
        positionSlider();
    } else {
        positionSlider();
    }
}

function markAnswer() {
    if (!pageReady()) return;
    getUserAnswers();
    var q = questionNum;
    var qUserAnswers = userAnswersG[q];
    var qElements = qElementsListG[q];
    var qTypes = qTypesListG[q];
    var qMarks = qMarksListG[q];
    var qAnswers = correctAnswersG[q];
    var qFeedbacks = qfbackCriteriaG[q];
    var qMin = 0, qMax = 0, qUser = 0;
    var c, a, correct, elementMarks, uMark, feedbackArray, feedbackShown, showf, fcrit, fmin, fmax, fmatch;
    for (c = 0; c < qElements.length; c++) {
        elementMarks = scoreElement(qTypes[c], qMarks[c], qUserAnswers[c], qAnswers[c]);
        qMin += elementMarks[0];
        qMax += elementMarks[1];
        qUser += elementMarks[2];
        correct = elementMarks[3];
        if (qTypes[c] > 7) {
            // The signs sit centred on the item's lower right corner,
            // wherever it lies now.
            var item = pageEl(qElements[c] + '0div');
            if (item) {
                var lp = parseInt(item.style.left, 10) + parseInt(item.style.width, 10) - 20;
                var tp = parseInt(item.style.top, 10) + parseInt(item.style.height, 10) - 20;
                moveLayer(pageEl(qElements[c] + 'cross'), lp, tp);
                moveLayer(pageEl(qElements[c] + 'tick'), lp, tp);
            }
        }
        if (!elementMarks[4]) {
            setShown(qElements[c] + 'tick', 0);
            setShown(qElements[c] + 'cross', 0);
        } else if (correct == 1) {
            setShown(qElements[c] + 'tick', 1);
            setShown(qElements[c] + 'cross', 0);
        } else {
            setShown(qElements[c] + 'cross', 1);
            setShown(qElements[c] + 'tick', 0);
        }
    }
    if (!qFeedbacks) return;
    for (a = 0; a < qFeedbacks.length; a++) setShown(qFeedbacks[a][0] + 'div', 0);
    feedbackShown = false;
    for (a = 0; a < qFeedbacks.length; a++) {
        feedbackArray = qFeedbacks[a];
        fcrit = parseInt(feedbackArray[1], 10);
        fmin = toHundredths(feedbackArray[2]);
        fmax = toHundredths(feedbackArray[3]);
        fmatch = toHundredths(feedbackArray[4]);
        showf = false;
        if (fcrit == 0 && qUser == qMax) showf = true;
        if (fcrit == 1 && qUser == qMin) showf = true;
        if (fcrit == 2 && qUser == fmatch) showf = true;
        if (fcrit == 3 && qUser >= Math.min(fmin, fmax) && qUser <= Math.max(fmin, fmax)) showf = true;
        if (fcrit == 5) showf = true;
        if (showf) {
            showFeedbackBox(feedbackArray[0]);
            feedbackShown = true;
            if (qshowAllfbs[q] == 0) break;
        }
    }
    if (!feedbackShown) {
        for (a = 0; a < qFeedbacks.length; a++) {
            if (parseInt(qFeedbacks[a][1], 10) == 4) showFeedbackBox(qFeedbacks[a][0]);
        }
    }
}

function checkSelections(newItem) {
    var q = questionNum;
    if (!(qMaxSelectionsG[q] >= 1)) return;
    var qElements = qElementsListG[q];
    var qUserAnswers = userAnswersG[q];
    var qTypes = qTypesListG[q];
    var qcAnswers = correctAnswersG[q];
    var c, b, obCAnswers;
    for (b = 0; b < selectionsG.length; b++) {
        if (selectionsG[b] == newItem) {
            selectionsG.splice(b, 1);
            break;
        }
    }
    if (selectionsG.length < qMaxSelectionsG[q]) {
        selectionsG.push(newItem);
        return;
    }
    for (c = 0; c < qElements.length; c++) {
        if (qElements[c] != selectionsG[0]) continue;
        if (qTypes[c] == 1) {
            setShown(qElements[c] + '2div', 0);
        } else if (qTypes[c] == 2) {
            setShown(qElements[c] + '3div', 0);
            setShown(qElements[c] + '4div', 0);
        } else if (qTypes[c] >= 8 && qTypes[c] <= 11) {
            qUserAnswers[c] = -1;
            userAnswersG[q] = qUserAnswers;
            obCAnswers = qcAnswers[c];
            // The item may still be gliding onto its target from its own
            // drop: that glide ends first, or it would carry the item back
            // onto the target after it was sent home.
            finishGlide();
            moveLayer(pageEl(qElements[c] + '0div'), obCAnswers[0], obCAnswers[1]);
            if (qTypes[c] > 9) {
                moveLayer(pageEl(qElements[c] + '1div'), obCAnswers[0], obCAnswers[1]);
                moveLayer(pageEl(qElements[c] + '2div'), obCAnswers[0], obCAnswers[1]);
            }
        }
        break;
    }
    selectionsG.shift();
    selectionsG.push(newItem);
}

function removeSelection(item) {
    if (!(qMaxSelectionsG[questionNum] >= 1)) return;
    getUserAnswers();
    restoreAnswer();
}

function restoreAnswer() {
    // Called by every question page as it loads, and by the Cheat button and
    // removeSelection on the page on show; while another page loads there
    // is nothing to restore yet.
    if (!pageReady()) return;
    selectionsG = [];
    var q = questionNum;
    var qElements = qElementsListG[q] || [];
    var qTypes = qTypesListG[q] || [];
    var qUserAnswers = userAnswersG[q] || [];
    var qcAnswers = correctAnswersG[q] || [];
    var c, a, obCAnswers, item, field;
    for (c = 0; c < qElements.length; c++) {
        var id = qElements[c];
        var u = qUserAnswers[c];
        if (qTypes[c] == 1) {
            setShown(id + '2div', u == 1);
            if (u == 1) selectionsG.push(id);
            setShown(id + '1div', 0);
        } else if (qTypes[c] == 2) {
            setShown(id + '3div', u == 1);
            setShown(id + '4div', u == 2);
            if (u == 1 || u == 2) selectionsG.push(id);
            setShown(id + '1div', 0);
            setShown(id + '2div', 0);
            setShown(id + '5div', 0);
            setShown(id + '6div', 0);
        } else if (qTypes[c] >= 3 && qTypes[c] <= 7) {
            field = fieldOf(id);
            if (field) field.value = u;
        } else if (qTypes[c] >= 8 && qTypes[c] <= 11) {
            obCAnswers = qcAnswers[c];
            item = pageEl(id + '0div');
            if (!item) continue;
            if (u >= 0 && obCAnswers[u + 2] != null) {
                a = targetOf(obCAnswers[u + 2]);
                moveLayer(item, a[0] + a[2] / 2 - parseInt(item.style.width, 10) / 2,
                    a[1] + a[3] / 2 - parseInt(item.style.height, 10) / 2);
            } else {
                moveLayer(item, obCAnswers[0], obCAnswers[1]);
            }
            moveLayer(pageEl(id + '1div'), parseFloat(item.style.left), parseFloat(item.style.top));
            moveLayer(pageEl(id + '2div'), parseFloat(item.style.left), parseFloat(item.style.top));
        }
    }
    if (examStatus == 1) {
        parent.document.title = qDetailsG[0] + ': ' + '@A16@' + ' ' + (questionPos + 1);
    } else if (examStatus == 2) {
        if (questionPos < 1) {
            parent.document.title = qDetailsG[0] + ': (Test Complete)';
        } else {
            setShown('cover', 1);
            parent.document.title = qDetailsG[0] + ': Question ' + questionPos + ' (Test Complete)';
            markAnswer();
        }
        for (c = 0; c < qElements.length; c++) {
            if (qTypes[c] >= 3 && qTypes[c] <= 7) {
                field = fieldOf(qElements[c]);
                if (field) field.disabled = true;
            }
        }
    }
}

function showHideButtons() {
    var shown = examStatus == 1 ? 'hidden' : 'visible';
    for (var c = 0; c < aButtonsG.length; c++) {
        var cover = document.getElementById(aButtonsG[c] + 'div3');
        if (cover) cover.style.visibility = shown;
    }
}

function showAnswer() {
    if (!pageReady() || examStatus != 1) return;
    getUserAnswers();
    var q = questionNum;
    var qElements = qElementsListG[q];
    var qTypes = qTypesListG[q];
    var qMarks = qMarksListG[q];
    var qcAnswers = correctAnswersG[q];
    var allocatedDrags = [];
    var c, a, m, obCAnswers, field, best, item;
    for (c = 0; c < qElements.length; c++) {
        var id = qElements[c];
        m = qMarks[c] || [];
        obCAnswers = qcAnswers[c] || [];
        if (qTypes[c] == 1) {
            setShown(id + '2div', toHundredths(m[0]) > toHundredths(m[1]));
        } else if (qTypes[c] == 2) {
            best = expectedSide(m);
            setShown(id + '3div', best == 1);
            setShown(id + '4div', best == 2);
            if (best == 0) {
                setShown(id + '1div', 0);
                setShown(id + '2div', 0);
            }
            setShown(id + '5div', 0);
            setShown(id + '6div', 0);
        } else if (qTypes[c] >= 3 && qTypes[c] <= 7) {
            field = fieldOf(id);
            if (field) field.value = fieldAnswerShown(qTypes[c], obCAnswers);
        } else if (qTypes[c] >= 8 && qTypes[c] <= 11) {
            item = pageEl(id + '0div');
            if (item) placeBestDrag(c, item, m, obCAnswers, qElements, allocatedDrags);
        }
    }
}

function getUserAnswers() {
    var q = questionNum;
    var qElements = qElementsListG[q] || [];
    var qTypes = qTypesListG[q] || [];
    var qUserAnswers = userAnswersG[q] || [];
    var fresh = [];
    var c, layer, field;
    for (c = 0; c < qElements.length; c++) {
        var id = qElements[c];
        if (qTypes[c] == 1) {
            layer = pageEl(id + '2div');
            fresh[c] = layer && layer.style.visibility == 'visible' ? 1 : 0;
        } else if (qTypes[c] == 2) {
            layer = pageEl(id + '3div');
            fresh[c] = 0;
            if (layer && layer.style.visibility == 'visible') {
                fresh[c] = 1;
            } else {
                layer = pageEl(id + '4div');
                if (layer && layer.style.visibility == 'visible') fresh[c] = 2;
            }
        } else if (qTypes[c] >= 3 && qTypes[c] <= 7) {
            field = fieldOf(id);
            // Blanks, tabs and line breaks are white space here; a
            // non-breaking space is a character like any other, which the
            // typing filter drops as the editor's marking does.
            fresh[c] = field ? field.value.replace(/[ \t\n\v\f\r]+/g, ' ').replace(/^ /, '').replace(/ $/, '') : '';
        } else {
            fresh[c] = qUserAnswers[c];
        }
    }
    userAnswersG[q] = fresh;
}

function finishTest() {
    if (!pageReady() || examStatus != 1) return;
    var message = '@A0@' + '\n' + '@A1@' + '\n' + '@A2@';
    if (!confirm(message)) return;
    getUserAnswers();
    // Every question counts, also when the finished test may not be
    // reviewed and the navigation forgets the questions.
    var qNum = qElementsListG.length;
    var qElements = qElementsListG;
    if (qOptionsG[0] == 0) qElementsListG = [];
    examStatus = 2;
    questionPos = 0;
    questionNum = questionNumberListG[0];
    positionSlider();
    endDate = new Date();
    var totalMin = 0, totalMax = 0, totalUser = 0;
    var qMin, qMax, qUser, c, a, elementMarks, percent;
    for (a = 0; a < qNum; a++) {
        qMin = 0;
        qMax = 0;
        qUser = 0;
        for (c = 0; c < qElements[a].length; c++) {
            elementMarks = scoreElement(qTypesListG[a][c], qMarksListG[a][c], userAnswersG[a][c], correctAnswersG[a][c]);
            qMin += elementMarks[0];
            qMax += elementMarks[1];
            qUser += elementMarks[2];
        }
        totalMin += qMin;
        totalMax += qMax;
        totalUser += qUser;
    }
    // The percentage in hundredths of a percent, so at most two decimals.
    percent = 0;
    if (totalMax - totalMin != 0) percent = Math.round((totalUser - totalMin) * 10000 / (totalMax - totalMin));
    var temp = '<html> <head> <meta http-equiv="content-type" content="text/html;charset=ISO-8859-1">';
    temp += '<script src="p.js" name="pCode"></' + 'script>';
    temp += '<style media="screen" type="text/css"><!-- ';
    temp += 'h2 { font-family: Verdana, Arial, Helvetica, sans-serif; margin-top: 12px; margin-bottom: 12px; padding-top: 0px; padding-bottom: 0px } ';
    temp += 'h3 { font-family: Verdana, Arial, Helvetica, sans-serif; margin-top: 10px; margin-bottom: 10px; padding-top: 0px; padding-bottom: 0px } ';
    temp += 'h4 { font-family: Verdana, Arial, Helvetica, sans-serif; margin-top: 8px; margin-bottom: 8px; padding-top: 0px; padding-bottom: 0px } ';
    temp += 'p { font-family: Verdana, Arial, Helvetica, sans-serif; margin-top: 3px; margin-bottom: 3px; padding-top: 0px; padding-bottom: 0px } ';
    temp += 'hr { margin-top: 7px; margin-bottom: 10px; padding-top: 0px; padding-bottom: 0px } ';
    temp += '// --></style></head>';
    temp += '<body bgcolor="#ffffff"><div align="center">';
    temp += '<h2>' + htmlText(qDetailsG[0]) + '</h2>';
    temp += '<h4>' + htmlText('@A10@') + ' ' + htmlText(qDetailsG[1]) + '</h4>';
    temp += '<p><font size="-1"><i>' + htmlText('@A11@') + ' ' + htmlText(qDetailsG[2]) + '</i></font></p>';
    temp += '<hr width="80%">';
    temp += '<h3>' + htmlText('@A12@') + '</h3>';
    temp += '<p><b>' + htmlText('@A13@') + ' ' + showHundredths(totalUser) + ' ' + htmlText('@A14@') + ' ' +
        showHundredths(totalMax) + '</b></p>';
    temp += '<p>' + htmlText('@A3@') + ' ' + showHundredths(totalMin) + ' ' + htmlText('@A4@') + ' <b>' +
        showHundredths(percent) + ' %</b></p>';
    temp += '<p><font size="-1"><i>' + htmlText('@A5@') + ' ' + formatDate(startDate) + '</i></font></p>';
    temp += '<p><font size="-1"><i>' + htmlText('@A6@') + ' ' + formatDate(endDate) + '</i></font></p>';
    if (qOptionsG[0] == 1) temp += '<p>' + htmlText('@A7@') + '</p>';
    if (qOptionsG[1] == 1 && window.print) {
        temp += '<p><a href="#" onmouseup="window.print();">' + htmlText('@A8@') + '</a></p>';
    }
    temp += '<hr width="80%">';
    temp += '<table border="0" cellpadding="0" cellspacing="0" width="300"><tr>';
    temp += '<td><img src="Buttons/owl.gif" width="80" height="72" border="0"></td>';
    temp += '<td><div align="center"></div></td></tr></table>';
    temp += '</div></body></html>';
    resultsText = temp;
    showHideButtons();
    writeResults();
}

function writeResults() {
    parent.document.title = qDetailsG[0] + ': (' + '@A9@' + ')';
    var doc = parent.question.document;
    doc.open();
    doc.write(resultsText);
    doc.close();
}

function formatDate(dateOb) {
    var hours = dateOb.getHours();
    var ampm = hours > 11 ? ' pm, ' : ' am, ';
    if (hours > 12) hours = hours - 12;
    var minutes = dateOb.getMinutes();
    var days = ['@B0@', '@B1@', '@B2@', '@B3@', '@B4@', '@B5@', '@B6@'];
    var months = ['@B7@', '@B8@', '@B9@', '@B10@', '@B11@', '@B12@', '@B13@', '@B14@', '@B15@', '@B16@',
        '@B17@', '@B18@'];
    var dateString = hours + ':' + (minutes < 10 ? '0' : '') + minutes + ampm;
    dateString += htmlText(days[dateOb.getDay()]) + ' ' + dateOb.getDate() + ' ' + htmlText(months[dateOb.getMonth()]) +
        ', ' + dateOb.getFullYear();
    return dateString;
}

function dragfinish(ob1) {
    // A glide still under way ends where it was going before this one
    // starts: the glide keeps one item at a time.
    finishGlide();
    var q = questionNum;
    var qElements = qElementsListG[q];
    var qcAnswers = correctAnswersG[q];
    var qUserAnswers = userAnswersG[q];
    var qTypes = qTypesListG[q];
    var id = ob1.id.substring(0, ob1.id.length - 4);
    setShown(id + 'tick', 0);
    setShown(id + 'cross', 0);
    obj2 = pageEl(id + '1div');
    obj3 = pageEl(id + '2div');
    var c, a, r, obCAnswers = null;
    for (c = 0; c < qElements.length; c++) {
        if (qElements[c] == id) {
            obCAnswers = qcAnswers[c];
            break;
        }
    }
    if (obCAnswers == null) return;
    var xp = parseFloat(obCAnswers[0]);
    var yp = parseFloat(obCAnswers[1]);
    var target = -1;
    var left = parseInt(ob1.style.left, 10), top = parseInt(ob1.style.top, 10);
    var width = parseInt(ob1.style.width, 10), height = parseInt(ob1.style.height, 10);
    for (a = 2; a < obCAnswers.length; a++) {
        r = targetOf(obCAnswers[a]);
        if (overlapping(left, top, width, height, r[0], r[1], r[2], r[3])) {
            xp = r[0] + r[2] / 2 - width / 2;
            yp = r[1] + r[3] / 2 - height / 2;
            target = a - 2;
            break;
        }
    }
    if (target >= 0 && (qTypes[c] == 8 || qTypes[c] == 10)) {
        for (a = 0; a < qElements.length; a++) {
            if (a == c) continue;
            var other = pageEl(qElements[a] + '0div');
            if (other && overlapping(parseInt(other.style.left, 10), parseInt(other.style.top, 10),
                parseInt(other.style.width, 10), parseInt(other.style.height, 10), r[0], r[1], r[2], r[3])) {
                xp = parseFloat(obCAnswers[0]);
                yp = parseFloat(obCAnswers[1]);
                target = -1;
                break;
            }
        }
    }
    executeDrag(ob1, xp, yp);
    qUserAnswers[c] = target;
    userAnswersG[q] = qUserAnswers;
    if (target >= 0) checkSelections(id);
}

function executeDrag(ob, xp, yp) {
    finishGlide();
    xt = xp;
    yt = yp;
    obj = ob;
    xs = parseInt(obj.style.left, 10);
    ys = parseInt(obj.style.top, 10);
    xInc = (xt - xs) / 30;
    yInc = (yt - ys) / 30;
    cd = 1;
    moveDrag();
}

function moveDrag() {
    glideTimer = 0;
    var x = xs + parseInt(xInc * cd, 10);
    var y = ys + parseInt(yInc * cd, 10);
    moveLayer(obj, x, y);
    moveLayer(obj2, x, y);
    moveLayer(obj3, x, y);
    cd++;
    if (cd > 30) {
        moveLayer(obj, xt, yt);
        moveLayer(obj2, xt, yt);
        moveLayer(obj3, xt, yt);
    } else {
        glideTimer = setTimeout(moveDrag, 1);
    }
}

// Helpers

function finishGlide() {
    if (glideTimer) {
        clearTimeout(glideTimer);
        glideTimer = 0;
        moveLayer(obj, xt, yt);
        moveLayer(obj2, xt, yt);
        moveLayer(obj3, xt, yt);
        cd = 31;
    }
}

// An element of the page in the question frame, or null.
function pageEl(id) {
    return parent.question.document.getElementById(id);
}

// A field's box: by its id, or by its name where a page gives none.
function fieldOf(id) {
    var doc = parent.question.document;
    var field = doc.getElementById(id);
    if (field && field.tagName != 'INPUT' && field.tagName != 'TEXTAREA') field = null;
    if (!field) field = doc.getElementsByName(id)[0] || null;
    return field;
}

// Shows or hides a layer of the page on show; a layer the page lacks is
// left alone.
function setShown(id, shown) {
    var layer = pageEl(id);
    if (layer) layer.style.visibility = shown ? 'visible' : 'hidden';
}

function moveLayer(layer, x, y) {
    if (!layer) return;
    layer.style.left = parseFloat(x) + 'px';
    layer.style.top = parseFloat(y) + 'px';
}

// Loads a page into the question frame without a new entry in the
// browser's history: Back must not show a page the script has left.
function loadPage(name) {
    loadingPage = name;
    parent.question.location.replace(name);
}

// Whether the page the script last asked for has loaded. A page counts as
// loaded once the question frame holds it whole.
function pageReady() {
    if (loadingPage == '') return true;
    var frame = parent.question;
    var path = String(frame.location.pathname);
    if (frame.document.readyState == 'complete' && path.substring(path.length - loadingPage.length - 1) == '/' + loadingPage) {
        loadingPage = '';
        return true;
    }
    return false;
}

function showFeedbackBox(name) {
    var frame = pageEl(name + 'frame');
    if (frame && frame.contentWindow) frame.contentWindow.location.replace('q' + questionNum + name + '.htm');
    setShown(name + 'div', 1);
}

// A mark as a whole number of hundredths; a value that is no number counts 0.
function toHundredths(value) {
    var number = parseFloat(value);
    if (isNaN(number)) return 0;
    return Math.round(number * 100);
}

// Hundredths as the results show them: no trailing zeros, no point for a
// whole number.
function showHundredths(value) {
    var sign = value < 0 ? '-' : '';
    var whole = Math.abs(value);
    var fraction = whole % 100;
    whole = (whole - fraction) / 100;
    if (fraction == 0) return sign + whole;
    if (fraction % 10 == 0) return sign + whole + '.' + fraction / 10;
    return sign + whole + '.' + (fraction < 10 ? '0' : '') + fraction;
}

function htmlText(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;')
        .replace(/'/g, '&#39;');
}

// A target record: mark, left, top, width, height; the four places as whole
// numbers.
function targetOf(record) {
    var parts = String(record).split(',');
    return [parseInt(parts[1], 10), parseInt(parts[2], 10), parseInt(parts[3], 10), parseInt(parts[4], 10)];
}

// Two boxes overlap when their spans meet on both axes, touching included.
function overlapping(left, top, width, height, left2, top2, width2, height2) {
    return left <= left2 + width2 && left2 <= left + width && top <= top2 + height2 && top2 <= top + height;
}

// The side of a true/false button its marks expect: 1 true, 2 false, 0 none.
function expectedSide(m) {
    var m0 = toHundredths(m[0]), m1 = toHundredths(m[1]), m2 = toHundredths(m[2]);
    if (m0 > m2) return m1 > m0 ? 2 : 1;
    return m1 > m2 ? 2 : 0;
}

// One element's lowest and highest scores, its score, whether it is right
// and whether it was answered, in hundredths: [min, max, score, correct,
// answered]. The Mark button and the results count by this one rule, the
// rule the editor marks by.
function scoreElement(type, marks, u, accepted) {
    var m = marks || [];
    var m0 = toHundredths(m[0]), m1 = toHundredths(m[1]), m2 = toHundredths(m[2]);
    var a, uMark, mark, elementMin, elementMax;
    if (type == 1) {
        return [Math.min(m0, m1), Math.max(m0, m1), u == 1 ? m0 : m1, (m0 > m1) == (u == 1) ? 1 : 0, u == 1];
    }
    if (type == 2) {
        uMark = u == 1 ? m0 : (u == 2 ? m1 : m2);
        return [Math.min(m0, m1, m2), Math.max(m0, m1, m2), uMark, u == expectedSide(m) ? 1 : 0, u == 1 || u == 2];
    }
    if (type >= 3 && type <= 7) {
        var answered = String(u) !== '';
        var matched = answered && fieldMatches(type, String(u), accepted || []);
        uMark = !answered ? m2 : (matched ? m0 : m1);
        return [Math.min(m0, m1, m2), Math.max(m0, m1, m2), uMark, matched ? 1 : 0, answered];
    }
    if (type >= 8 && type <= 11) {
        elementMin = m0;
        elementMax = m0;
        uMark = m0;
        for (a = 2; a < (accepted || []).length; a++) {
            mark = toHundredths(String(accepted[a]).split(',')[0]);
            if (u == a - 2) uMark = mark;
            elementMin = Math.min(elementMin, mark);
            elementMax = Math.max(elementMax, mark);
        }
        return [elementMin, elementMax, uMark, uMark == elementMax ? 1 : 0, u >= 0];
    }
    return [0, 0, 0, 0, false];
}

// Whether a field's answer (blanks already tidied, not empty) is one the
// field accepts, read exactly as the editor reads it. An empty accepted
// answer accepts nothing; a range with an empty end accepts nothing.
function fieldMatches(type, answer, accepted) {
    var a, value, low, high;
    if (type == 3) {
        // The accepted answers passed the editor's typing filter when the
        // author typed them; the student's answer passes it too. One stored
        // by another writer may still hold what the filter drops, so the
        // answer as typed is compared too.
        var filtered = typingFiltered(answer).toLowerCase();
        answer = answer.toLowerCase();
        for (a = 0; a < accepted.length; a++) {
            value = String(accepted[a]).replace(/^ +/, '').replace(/ +$/, '').toLowerCase();
            if (!fieldSlotSet(accepted[a])) continue;
            if (value == answer || (filtered !== '' && value == filtered)) return true;
        }
        return false;
    }
    var read = type == 4 || type == 5 ? readDecimal : readWhole;
    var mine = read(answer);
    if (mine == null) return false;
    if (type == 5 || type == 7) {
        if (!fieldSlotSet(accepted[0]) || !fieldSlotSet(accepted[1])) return false;
        low = read(String(accepted[0]));
        high = read(String(accepted[1]));
        if (low == null || high == null) return false;
        return (compareNumbers(low, mine) <= 0 && compareNumbers(mine, high) <= 0) ||
            (compareNumbers(high, mine) <= 0 && compareNumbers(mine, low) <= 0);
    }
    for (a = 0; a < accepted.length; a++) {
        if (!fieldSlotSet(accepted[a])) continue;
        value = read(String(accepted[a]));
        if (value != null && compareNumbers(value, mine) == 0) return true;
    }
    return false;
}

// A text as the editor's typing filter leaves it: only the characters from
// a blank to "~" (less the double quote, "^" and "`") and the pound sign,
// no blank after a blank, and none at either end.
function typingFiltered(text) {
    var kept = '', c, code, i;
    for (i = 0; i < text.length; i++) {
        c = text.charAt(i);
        code = text.charCodeAt(i);
        if (!((code >= 32 && code <= 126 && code != 34 && code != 94 && code != 96) || code == 163)) continue;
        if (c == ' ' && kept.charAt(kept.length - 1) == ' ') continue;
        kept += c;
    }
    return kept.replace(/^ +/, '').replace(/ +$/, '');
}

// An accepted answer that is empty or the editor's empty-value mark holds
// nothing.
function fieldSlotSet(slot) {
    return slot != null && String(slot) !== '' && String(slot) != '-empty45646-';
}

// What the cheat view puts in a field: the first accepted answer, or a
// range's two ends; nothing where the field has none.
function fieldAnswerShown(type, accepted) {
    if (type == 5 || type == 7) {
        if (!fieldSlotSet(accepted[0]) || !fieldSlotSet(accepted[1])) return '';
        return accepted[0] + ' to ' + accepted[1];
    }
    for (var a = 0; a < accepted.length; a++) {
        if (fieldSlotSet(accepted[a])) return String(accepted[a]);
    }
    return '';
}

// A decimal as the editor reads one: digits, a minus before any of them and
// the first point count, anything else is skipped, and twelve decimals are
// kept. The value is [negative, digits of value x 10^12]; null for an empty
// text.
function readDecimal(text) {
    if (text === '') return null;
    var rest = String(text), kept = '', point = false, c, ch, dropped = 0;
    while (dropped < 19 && rest.length > 1 && rest.charAt(0) == '0') {
        rest = rest.substring(1);
        dropped++;
    }
    for (c = 0; c < rest.length; c++) {
        ch = rest.charAt(c);
        if (ch >= '0' && ch <= '9') {
            kept += ch;
        } else if (ch == '-' && kept == '') {
            kept += ch;
        } else if (ch == '.' && !point) {
            point = true;
            kept += ch;
        }
    }
    var negative = kept.charAt(0) == '-';
    if (negative) kept = kept.substring(1);
    if (!point) kept += '.';
    var dot = kept.indexOf('.');
    kept = (kept + '000000000000').substring(0, dot + 13);
    kept = kept.substring(0, dot) + kept.substring(dot + 1);
    kept = kept.replace(/^0+/, '');
    if (kept == '') return [false, '0'];
    return [negative, kept];
}

// A whole number as the editor reads one: blanks in front, a sign, then
// decimal digits, or hexadecimal after "$", "x" or "0x", within 32 bits.
// The value is [negative, digits]; null when the text is no number.
function readWhole(text) {
    var s = String(text), c = 0, negative = false, hex = false, value = 0, digit;
    while (c < s.length && s.charAt(c) == ' ') c++;
    if (s.charAt(c) == '+' || s.charAt(c) == '-') {
        negative = s.charAt(c) == '-';
        c++;
    }
    if (s.charAt(c) == '$' || s.charAt(c) == 'x' || s.charAt(c) == 'X') {
        hex = true;
        c++;
    } else if (s.charAt(c) == '0' && (s.charAt(c + 1) == 'x' || s.charAt(c + 1) == 'X')) {
        hex = true;
        c += 2;
    }
    if (c >= s.length) return null;
    for (; c < s.length; c++) {
        digit = parseInt(s.charAt(c), hex ? 16 : 10);
        if (isNaN(digit)) return null;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 4294967295) return null;
    }
    // A hexadecimal number is a 32-bit pattern: $FFFFFFFF is -1.
    if (hex) {
        if (value > 2147483647) value = value - 4294967296;
        if (negative) value = -value;
        if (value > 2147483647) return null;
    } else {
        if (negative) value = -value;
        if (value < -2147483648 || value > 2147483647) return null;
    }
    return value < 0 ? [true, String(-value)] : [false, String(value)];
}

// -1, 0 or 1 as the read number a is below, equal to or above b.
function compareNumbers(a, b) {
    if (a[1] == '0' && b[1] == '0') return 0;
    if (a[0] != b[0]) return a[0] ? -1 : 1;
    var magnitude = 0;
    if (a[1].length != b[1].length) {
        magnitude = a[1].length < b[1].length ? -1 : 1;
    } else if (a[1] != b[1]) {
        magnitude = a[1] < b[1] ? -1 : 1;
    }
    return a[0] ? -magnitude : magnitude;
}

// The cheat view puts a drag item on the first free target that carries
// its best mark; with none free, or no target better than lying on none,
// the item goes home.
function placeBestDrag(c, item, m, obCAnswers, qElements, allocatedDrags) {
    var highestAnswer = toHundredths(m[0]);
    var listOfHighestAnswers = [];
    var a, b, r, mark, other, taken;
    for (a = 2; a < obCAnswers.length; a++) {
        mark = toHundredths(String(obCAnswers[a]).split(',')[0]);
        if (mark > highestAnswer) {
            highestAnswer = mark;
            listOfHighestAnswers = [a];
        } else if (mark == highestAnswer && listOfHighestAnswers.length > 0) {
            listOfHighestAnswers.push(a);
        }
    }
    if (listOfHighestAnswers.length > 0) {
        for (a = 0; a < listOfHighestAnswers.length; a++) {
            r = targetOf(obCAnswers[listOfHighestAnswers[a]]);
            taken = false;
            for (b = 0; b < allocatedDrags.length; b++) {
                if (allocatedDrags[b] == qElements[c]) continue;
                other = pageEl(allocatedDrags[b] + '0div');
                if (other && overlapping(parseInt(other.style.left, 10), parseInt(other.style.top, 10),
                    parseInt(other.style.width, 10), parseInt(other.style.height, 10), r[0], r[1], r[2], r[3])) {
                    taken = true;
                    break;
                }
            }
            if (!taken) {
                moveLayer(item, r[0] + r[2] / 2 - parseInt(item.style.width, 10) / 2,
                    r[1] + r[3] / 2 - parseInt(item.style.height, 10) / 2);
                allocatedDrags.push(qElements[c]);
                return;
            }
        }
    }
    moveLayer(item, obCAnswers[0], obCAnswers[1]);
}
