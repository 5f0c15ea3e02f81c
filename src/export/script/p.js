// The page script: every pre-test page, question page and the results page
// load it. It picks a drag item up, keeps it centred under the pointer and
// hands the drop to the control script, whose dragfinish decides where the
// item lands. Lines that hold only a comment are left out of the page.
var dragInProgress = false;
var xoff, yoff, ob1, ob2, ob3;
function checkdrag(e) {
    e = e || window.event;
    var pressed = e.target || e.srcElement;
    // A press on the caption of an item drawn as a button reports the
    // caption: the item is the nearest element upwards that is one.
    while (pressed && pressed.nodeType == 1 && pressed.className != 'drag1' && pressed.className != 'drag2') {
        pressed = pressed.parentNode;
    }
    if (!pressed || pressed.nodeType != 1) return;
    var name = pressed.getAttribute('name');
    var layer = document.getElementById(name + '0div');
    if (!layer) return;
    dragInProgress = true;
    ob1 = layer;
    ob2 = null;
    ob3 = null;
    if (pressed.className == 'drag2') {
        ob2 = document.getElementById(name + '1div');
        ob3 = document.getElementById(name + '2div');
    }
    xoff = parseInt(ob1.style.width, 10) / 2;
    yoff = parseInt(ob1.style.height, 10) / 2;
    document.onmousemove = dragnow;
}
function dragnow(e) {
    e = e || window.event;
    if (!dragInProgress) return;
    ob1.style.left = (e.clientX - xoff) + 'px';
    ob1.style.top = (e.clientY - yoff) + 'px';
    if (ob2) {
        ob2.style.left = ob1.style.left;
        ob2.style.top = ob1.style.top;
    }
    if (ob3) {
        ob3.style.left = ob1.style.left;
        ob3.style.top = ob1.style.top;
    }
    return false;
}
function dragfinish() {
    if (!dragInProgress) return false;
    dragInProgress = false;
    parent.control.dragfinish(ob1);
    return false;
}
document.oncontextmenu = new Function('return false');
document.onselectstart = new Function('return false');
document.ondragstart = new Function('return false');
document.onmousedown = checkdrag;
document.onmouseup = dragfinish;
