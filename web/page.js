// The page: draws the game's two forms as the game describes them, hands the
// browser's events to the game (game.js, the core compiled to WebAssembly),
// and does what the game asks of it: captions, visibility, focus, sounds,
// the error box, showing and hiding the About form. It decides nothing the
// game decides.
'use strict';

(() => {
  const desktop = document.getElementById('desktop');
  const Gap = 8;            // between the windows and the page's edge
  const AboutOffset = 430;  // the About form's frame, right of the main form's, as designed

  let game = null;          // the game's functions (see bind)
  const forms = {};         // form name -> {element, client, description, last (focused control)}
  const controls = {};      // main form's control name -> element
  let field = null;         // the number field
  let cause = null;         // why the page itself is moving the focus now
  let menu = null;          // the author menu
  let held = {shift: false, ctrl: false, alt: false};  // modifiers of the last key in the field
  let ended = false;

  // --- What the game asks of the page ---------------------------------------

  const view = {
    setCaption(name, text) {
      const control = controls[name];
      if (!control)
        return;
      if (control.classList.contains('button'))
        control.querySelector('span').textContent = text;
      else
        showCaption(control, text);
    },
    // `next` takes the focus if the control had it and is hidden.
    setVisible(name, visible, next) {
      const control = controls[name];
      if (!control)
        return;
      if (!visible && document.activeElement === control && controls[next])
        focus(controls[next], 'program');
      control.hidden = !visible;
      if (!control.classList.contains('button'))
        showCaption(control, captions.get(control));
      showDefaultButton();
    },
    showField,
    focusControl(name, why) {
      const control = controls[name];
      if (control && !control.hidden)
        focus(control, why);
    },
    beep,
    showError,
    showForm(name) {
      forms[name].element.hidden = false;
    },
    hideForm(name) {
      if (forms[name].element)
        forms[name].element.hidden = true;
    },
    activateForm(name) {
      activate(forms[name]);
    },
    showAbout,
    closeForm(name) {
      game.formClosed(name);
    },
    endProgram,
  };

  // A hidden label shows nothing, and so keeps nothing in the page (where the
  // browser's tools would show the hidden number): its caption waits here.
  const captions = new Map();
  function showCaption(label, text) {
    captions.set(label, text);
    label.textContent = label.hidden ? '' : text;
  }

  // --- Building the forms ------------------------------------------------------

  function element(tag, className, parent) {
    const made = document.createElement(tag);
    if (className)
      made.className = className;
    if (parent)
      parent.appendChild(made);
    return made;
  }

  function place(made, control) {
    made.style.left = control.left + 'px';
    made.style.top = control.top + 'px';
  }

  function placeSized(made, control) {
    place(made, control);
    made.style.width = control.width + 'px';
    made.style.height = control.height + 'px';
  }

  function label(control, parent) {
    const made = element(control.link ? 'a' : 'div', 'label', parent);
    if (control.link) {
      made.href = control.link;
      if (!control.link.startsWith('mailto:')) {
        made.target = '_blank';
        made.rel = 'noopener noreferrer';
      }
    }
    place(made, control);
    made.style.fontSize = control.fontHeight + 'px';
    made.style.fontWeight = control.bold ? '700' : '400';
    made.style.color = control.colour;
    return made;
  }

  function button(control, parent) {
    const made = element('button', 'button', parent);
    made.type = 'button';
    placeSized(made, control);
    if (control.glyph) {
      const glyph = element('img', '', made);
      glyph.src = 'images/' + control.glyph + '.png';
      glyph.alt = '';
      glyph.width = glyph.height = 18;
      glyph.draggable = false;
    }
    element('span', '', made).textContent = control.caption;
    return made;
  }

  function makeField(control, parent) {
    const made = element('input', 'field', parent);
    made.type = 'text';
    made.inputMode = 'numeric';
    made.enterKeyHint = 'go';
    made.autocomplete = 'off';
    made.spellcheck = false;
    made.setAttribute('autocorrect', 'off');
    made.setAttribute('autocapitalize', 'off');
    made.setAttribute('aria-label', game.text('field'));
    placeSized(made, control);
    made.style.fontSize = control.fontHeight + 'px';
    return made;
  }

  function buildForm(description) {
    const form = forms[description.name] || {description, last: null, element: null};
    const main = description.name === 'TForm1';
    const frame = element('section', 'window' + (main ? '' : ' tool'), desktop);
    frame.id = description.name;
    frame.hidden = true;
    frame.setAttribute('aria-label', description.caption);
    if (!main)
      frame.setAttribute('role', 'dialog');
    const bar = element('div', 'caption', frame);
    const title = element('span', 'title', bar);
    title.textContent = description.caption;
    const close = element('button', 'close', bar);
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '\u2715';
    close.setAttribute('aria-label', game.text('close'));
    close.addEventListener('mousedown', event => event.preventDefault());
    close.addEventListener('click', () => game.formClosed(description.name));

    const client = element('div', 'client', frame);
    client.style.width = description.clientWidth + 'px';
    client.style.height = description.clientHeight + 'px';
    client.style.background = description.colour;
    client.style.fontSize = description.fontHeight + 'px';
    if (!main)
      client.tabIndex = -1;  // it takes the keys itself: it has no control that takes the focus

    for (const control of description.controls) {
      let made;
      switch (control.kind) {
      case 'label': made = label(control, client); break;
      case 'button': made = button(control, client); break;
      case 'field': made = field = makeField(control, client); break;
      case 'box': made = element('div', 'box', client); placeSized(made, control); break;
      case 'frame': made = element('div', 'frame', client); placeSized(made, control); break;
      case 'picture':
        made = element('img', 'picture', client);
        made.src = 'images/portrait.jpg';
        made.alt = game.text('portrait');
        made.draggable = false;
        placeSized(made, control);
        break;
      }
      made.id = main ? control.name : description.name + '.' + control.name;
      made.dataset.control = control.name;
      made.hidden = !control.visible;
      if (control.kind === 'label')
        showCaption(made, control.caption);
      if (main)
        controls[control.name] = made;
    }
    if (main) {
      controls.BitBtn1.classList.add('win31');
      controls.Label2.setAttribute('aria-live', 'polite');
      // When the message line is first painted (Element Timing): how long a
      // visit waits for the game.
      controls.Label2.setAttribute('elementtiming', 'message');
      controls.Label1.setAttribute('aria-live', 'polite');
      controls.Label4.setAttribute('aria-live', 'polite');
    }
    form.element = frame;
    form.client = client;
    forms[description.name] = form;
    return form;
  }

  // A window's outer size: the client area, the frame (a border and the
  // padding inside it on each side) and the caption bar with its gap.
  function frameSize(description) {
    const tool = description.name !== 'TForm1';
    return [description.clientWidth + 6, description.clientHeight + 6 + (tool ? 16 : 19)];
  }

  // Where the windows go: side by side as designed where the page is wide
  // enough, the About form under the main form where it is not; a window
  // wider than the page is scaled down to its width.
  function layOut() {
    const main = forms.TForm1, about = forms.TForm2;
    const width = document.documentElement.clientWidth;
    const [mainWidth, mainHeight] = frameSize(main.description);
    const [aboutWidth] = frameSize(about.description);
    const fit = (form, frameWidth) => {
      const scale = Math.min(1, (width - 2 * Gap) / frameWidth);
      if (form.element)
        form.element.style.transform = scale < 1 ? `scale(${scale})` : '';
      return scale;
    };
    const mainScale = fit(main, mainWidth);
    const aboutScale = fit(about, aboutWidth);
    const top = Math.max(Gap, Math.min(122, Math.round(window.innerHeight * 0.12)));
    let place;
    if (width >= AboutOffset + aboutWidth + 2 * Gap) {
      const left = Math.max(Gap, Math.round((width - AboutOffset - aboutWidth) / 2));
      place = [[left, top], [left + AboutOffset, top]];
    } else {
      place = [[Math.max(Gap / 2, Math.round((width - mainWidth * mainScale) / 2)), Gap],
               [Math.max(Gap / 2, Math.round((width - aboutWidth * aboutScale) / 2)),
                Gap + mainHeight * mainScale + Gap]];
    }
    [main, about].forEach((form, at) => {
      if (form.element) {
        form.element.style.left = place[at][0] + 'px';
        form.element.style.top = place[at][1] + 'px';
      }
    });
  }

  // --- Focus and the forms' activation -----------------------------------------

  function formOf(node) {
    for (const form of Object.values(forms)) {
      if (form.element && form.element.contains(node))
        return form;
    }
    return null;
  }

  // Moves the focus, telling the game why when it arrives.
  function focus(target, why) {
    if (document.activeElement === target)
      return;
    cause = why;
    target.focus({preventScroll: true});
    cause = null;
  }

  // A form becomes the active one: the focus goes back to the control that
  // last had it (the first one the first time), as a desktop does.
  function activate(form) {
    if (!form.element || form.element.hidden || form.element.contains(document.activeElement))
      return;
    const main = form.description.name === 'TForm1';
    let target = form.last && !form.last.hidden && form.element.contains(form.last) ? form.last : null;
    if (!target)
      target = main ? field : form.client;
    focus(target, 'window');
  }

  // Before any element hears of it: the focus arriving in a form activates it
  // (the main form's activation draws a number); anywhere else on the page (a
  // menu, the error box) it changes nothing.
  document.addEventListener('focus', event => {
    if (ended)
      return;
    const form = formOf(event.target);
    if (form)
      form.last = event.target;
    game.focusMovedTo(form ? form.description.name : '');
    showDefaultButton();
    showActiveCaption();
  }, true);

  // A window's caption bar shows it active while it has the keyboard focus:
  // not while the error box, a menu or another program has it.
  function showActiveCaption() {
    const focused = document.hasFocus() ? formOf(document.activeElement) : null;
    for (const form of Object.values(forms)) {
      if (form.element)
        form.element.classList.toggle('active', form === focused);
    }
  }
  window.addEventListener('blur', showActiveCaption);
  document.addEventListener('focusout', () => setTimeout(showActiveCaption));

  // The default button shows its frame while no other button has the focus.
  function showDefaultButton() {
    if (!controls.BitBtn1)
      return;
    const focused = document.activeElement;
    const otherButton = focused === controls.BitBtn2 || focused === controls.BitBtn3;
    controls.BitBtn1.classList.toggle('default', !otherButton);
  }

  function focusedControl() {
    const focused = document.activeElement;
    return focused && focused.dataset ? focused.dataset.control || '' : '';
  }

  // --- The main form ---------------------------------------------------------------

  function wireMainForm() {
    const form = forms.TForm1;
    form.element.addEventListener('keydown', event => {
      if (event.defaultPrevented || event.isComposing)
        return;
      if (game.formKey('TForm1', event.key, event.shiftKey, event.ctrlKey, event.altKey, focusedControl(),
                       !controls.BitBtn2.hidden))
        event.preventDefault();
    });
    for (const name of ['BitBtn1', 'BitBtn2', 'BitBtn3'])
      controls[name].addEventListener('click', event => {
        if (!suppressClick(event))
          game.click(name);
      });
    // A press on the form's ground or a label gives the form the focus
    // without taking it from the control that has it.
    form.client.addEventListener('mousedown', event => {
      if (event.target === form.client || !event.target.closest('button, input')) {
        event.preventDefault();
        activate(form);
      }
    });
    form.element.querySelector('.caption').addEventListener('mousedown', event => {
      if (!event.target.closest('.close')) {
        event.preventDefault();
        activate(form);
      }
    });
    // The author menu: a right-click anywhere but in the field (which shows
    // the browser's edit menu), the menu key, or a long press on a phone.
    form.client.addEventListener('contextmenu', event => {
      if (event.target === field)
        return;
      event.preventDefault();
      if (!menu.hidden)
        return;
      if (event.button === -1 || (event.clientX === 0 && event.clientY === 0)) {
        const at = (document.activeElement || form.client).getBoundingClientRect();
        openMenu(at.left + 4, at.bottom);
      } else {
        openMenu(event.clientX, event.clientY);
      }
    });
    longPress(form.client, (x, y) => openMenu(x, y));
  }

  // A finger held still on the form for a while opens the menu; the click its
  // lifting would make is then not a click.
  let pressedLong = false;
  function longPress(target, open) {
    let timer = 0, startX = 0, startY = 0;
    const cancel = () => { clearTimeout(timer); timer = 0; };
    target.addEventListener('pointerdown', event => {
      if (event.pointerType !== 'touch' || event.target === field)
        return;
      startX = event.clientX;
      startY = event.clientY;
      cancel();
      timer = setTimeout(() => {
        timer = 0;
        pressedLong = true;
        if (menu.hidden)
          open(startX, startY);
      }, 550);
    });
    target.addEventListener('pointermove', event => {
      if (timer && Math.hypot(event.clientX - startX, event.clientY - startY) > 10)
        cancel();
    });
    for (const type of ['pointerup', 'pointercancel'])
      target.addEventListener(type, cancel);
  }
  // A new press is a new gesture.
  document.addEventListener('pointerdown', () => { pressedLong = false; }, true);
  function suppressClick(event) {
    if (!pressedLong)
      return false;
    pressedLong = false;
    event.preventDefault();
    return true;
  }

  // --- The author menu -----------------------------------------------------------

  let beforeMenu = null;
  function buildMenu() {
    menu = element('div', 'menu', document.body);
    menu.hidden = true;
    menu.setAttribute('role', 'menu');
    const item = element('button', '', menu);
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = game.text('menu');
    item.addEventListener('click', event => {
      if (suppressClick(event))
        return;
      closeMenu(false);
      game.menuChosen();
    });
    // A press in the menu keeps the focus there (the menu stays open).
    menu.addEventListener('mousedown', event => event.preventDefault());
    menu.addEventListener('keydown', event => {
      if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        closeMenu(true);
      }
    });
    menu.addEventListener('contextmenu', event => event.preventDefault());
    menu.addEventListener('focusout', event => {
      if (!menu.contains(event.relatedTarget))
        closeMenu(false);
    });
  }

  function openMenu(x, y) {
    beforeMenu = document.activeElement;
    menu.hidden = false;
    const width = menu.offsetWidth, height = menu.offsetHeight;
    menu.style.left = Math.max(0, Math.min(x, document.documentElement.clientWidth - width)) + 'px';
    menu.style.top = Math.max(0, Math.min(y, window.innerHeight - height)) + 'px';
    menu.firstChild.focus({preventScroll: true});
  }

  // Closes the menu; `giveBack` returns the focus where it was.
  function closeMenu(giveBack) {
    if (menu.hidden)
      return;
    menu.hidden = true;
    const back = beforeMenu;
    beforeMenu = null;
    if (giveBack && back && back !== document.body && document.contains(back))
      focus(back, 'window');
  }

  document.addEventListener('mousedown', event => {
    if (menu && !menu.hidden && !menu.contains(event.target))
      closeMenu(false);
  }, true);

  // --- The About form ------------------------------------------------------------

  function wireAboutForm() {
    const form = forms.TForm2;
    form.element.addEventListener('keydown', event => {
      if (game.formKey('TForm2', event.key, event.shiftKey, event.ctrlKey, event.altKey, '', false)) {
        event.preventDefault();
      } else if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
        // Tab goes round the form's links and stays in the form.
        event.preventDefault();
        const stops = [form.client, ...form.client.querySelectorAll('a')];
        const at = stops.indexOf(document.activeElement);
        const step = event.shiftKey ? stops.length - 1 : 1;
        focus(stops[(Math.max(at, 0) + step) % stops.length], 'keyboard');
      }
    });
    // Any button pressed on its ground closes it; a press on a label, the
    // portrait or its frame stays there.
    form.client.addEventListener('mousedown', event => {
      const onControl = event.target !== form.client;
      if (!onControl || !event.target.closest('a'))
        event.preventDefault();
      activate(form);
      game.aboutPressed(onControl);
    });
    form.client.addEventListener('contextmenu', event => event.preventDefault());
    form.element.querySelector('.caption').addEventListener('mousedown', event => {
      if (!event.target.closest('.close')) {
        event.preventDefault();
        activate(form);
      }
    });
  }

  // Shows the About form, or brings it to the front, and makes it active. It
  // is drawn the first time it shows.
  function showAbout() {
    const form = forms.TForm2;
    if (!form.element) {
      buildForm(form.description);
      wireAboutForm();
    }
    form.element.hidden = false;
    desktop.appendChild(form.element);  // in front
    layOut();
    focus(form.client, 'window');
  }

  // --- The number field --------------------------------------------------------

  function showField() {
    if (!field)
      return;
    const text = game.fieldText();
    if (field.value !== text)
      field.value = text;
    const start = game.fieldSelectionStart(), end = game.fieldSelectionEnd();
    const direction = game.fieldAnchor() > game.fieldCaret() ? 'backward' : 'forward';
    if (field.selectionStart !== start || field.selectionEnd !== end || field.selectionDirection !== direction)
      field.setSelectionRange(start, end, direction);
  }

  const measure = document.createElement('canvas').getContext('2d');
  // The field's position under a pointer's client x.
  function positionAt(clientX) {
    const box = field.getBoundingClientRect();
    const scale = field.offsetWidth ? box.width / field.offsetWidth : 1;
    const style = getComputedStyle(field);
    measure.font = style.font;
    const text = field.value;
    const origin = box.left + (parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) - field.scrollLeft) * scale;
    const boundaries = [0, 1, 2, 3].map(count => origin + measure.measureText(text.slice(0, count)).width * scale);
    return game.fieldPositionAt(clientX, ...boundaries);
  }

  // The keys the browser turns into its copy, cut and paste events, which
  // alone carry the clipboard's text.
  function clipboardKey(event) {
    const key = event.key, ctrl = event.ctrlKey || event.metaKey;
    if (ctrl && !event.altKey && ['KeyC', 'KeyX', 'KeyV'].includes(event.code))
      return true;
    if (key === 'Insert' && (ctrl || event.shiftKey))
      return true;
    return key === 'Delete' && event.shiftKey && !ctrl;
  }

  function wireField() {
    field.addEventListener('focus', () => {
      game.fieldFocusIn(cause || 'window');
    });
    field.addEventListener('keydown', event => {
      // A phone's keyboard names no key: what it types comes as input.
      if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process' || clipboardKey(event))
        return;
      let taken = game.fieldKey(event.key, event.code, event.shiftKey, event.ctrlKey, event.altKey);
      if (!taken && [...event.key].length === 1)
        taken = game.fieldCharacter(event.key.codePointAt(0), event.shiftKey, event.ctrlKey, event.altKey);
      if (taken) {
        event.preventDefault();
        event.stopPropagation();
      }
    });
    // Whatever else would change the field's text (a phone's keyboard, the
    // browser's own editing) goes to the game instead.
    field.addEventListener('beforeinput', event => {
      event.preventDefault();
      switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        // With the modifiers of the key that typed it: text typed with Ctrl or
        // Alt is the window's, not the field's.
        for (const character of event.data || '')
          game.fieldCharacter(character.codePointAt(0), held.shift, held.ctrl, held.alt);
        break;
      case 'insertCompositionText':
        break;  // an input method's text counts once it is committed
      case 'deleteContentBackward':
      case 'deleteWordBackward':
        game.fieldKey('Backspace', '', false, false, false);
        break;
      case 'deleteContentForward':
      case 'deleteWordForward':
        game.fieldKey('Delete', '', false, false, false);
        break;
      case 'deleteContent':
      case 'deleteByCut':
        game.fieldCommand('delete', '');
        break;
      case 'historyUndo':
        game.fieldCommand('undo', '');
        break;
      default:
        showField();
      }
    });
    field.addEventListener('compositionend', event => {
      for (const character of event.data || '')
        game.fieldCharacter(character.codePointAt(0), false, false, false);
      showField();
    });
    // The modifier keys held with the last key, for the text it types.
    for (const type of ['keydown', 'keyup'])
      field.addEventListener(type, event => {
        held = {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey};
      }, true);
    field.addEventListener('copy', event => clipboard(event, 'copy'));
    field.addEventListener('cut', event => clipboard(event, 'cut'));
    field.addEventListener('paste', event => {
      event.preventDefault();
      game.fieldCommand('paste', event.clipboardData.getData('text/plain'));
    });
    // The browser's own Select All (its edit menu).
    field.addEventListener('select', () => {
      if (field.selectionStart === 0 && field.selectionEnd === field.value.length
          && (game.fieldSelectionStart() !== 0 || game.fieldSelectionEnd() !== field.value.length))
        game.fieldCommand('selectAll', '');
      else
        showField();
    });

    // The pointer: a press (the second of a double click is the double
    // click), a drag with the left button, a release.
    field.addEventListener('mousedown', event => {
      event.preventDefault();
      if (event.button > 2)
        return;
      if (document.activeElement !== field)
        focus(field, 'mouse');
      if (event.button === 0 && event.detail === 2) {
        game.fieldDoubleClick(0);
      } else {
        game.fieldPointerPress(event.button, positionAt(event.clientX), event.shiftKey, event.ctrlKey);
      }
      if (event.button !== 0)
        return;
      const move = moved => game.fieldPointerMove(positionAt(moved.clientX), (moved.buttons & 1) !== 0);
      const release = released => {
        if (released.button !== 0)
          return;
        document.removeEventListener('mousemove', move, true);
        document.removeEventListener('mouseup', release, true);
        game.fieldPointerRelease(0);
      };
      document.addEventListener('mousemove', move, true);
      document.addEventListener('mouseup', release, true);
    });
    field.addEventListener('mouseup', event => {
      if (event.button !== 0 && event.button <= 2)
        game.fieldPointerRelease(event.button);
    });
    field.addEventListener('dragover', event => {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    field.addEventListener('drop', event => {
      event.preventDefault();
      if (document.activeElement !== field)
        focus(field, 'mouse');
      game.fieldDrop(positionAt(event.clientX), event.dataTransfer.getData('text/plain'));
    });
  }

  function clipboard(event, command) {
    event.preventDefault();
    const text = game.fieldCommand(command, '');
    if (text !== undefined)
      event.clipboardData.setData('text/plain', text);
  }

  // --- The error box -------------------------------------------------------------

  function showError(title, text) {
    const before = document.activeElement;
    const box = element('dialog', 'window active', document.body);
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', title);
    const bar = element('div', 'caption', box);
    element('span', 'title', bar).textContent = title;
    const message = element('div', 'message', box);
    message.innerHTML = '<svg class="icon" width="32" height="32" viewBox="0 0 32 32" aria-hidden="true">'
      + '<circle cx="16" cy="16" r="14" fill="#e00000" stroke="#800000"/>'
      + '<path d="M10 10 22 22M22 10 10 22" stroke="#fff" stroke-width="3.5"/></svg>';
    const line = element('p', '', message);
    line.textContent = text;
    box.setAttribute('aria-describedby', line.id = 'error-text');
    const row = element('div', 'message-buttons', box);
    const ok = element('button', 'button default', row);
    ok.type = 'button';
    element('span', '', ok).textContent = 'OK';
    ok.addEventListener('click', () => box.close());
    // Its one button keeps the focus, whatever is pressed, so Enter closes it.
    box.addEventListener('mousedown', event => {
      if (event.target !== ok && !ok.contains(event.target))
        event.preventDefault();
    });
    box.addEventListener('keydown', event => {
      if (event.key === 'Tab')
        event.preventDefault();
    });
    box.addEventListener('focusout', () => setTimeout(() => {
      if (box.open && document.hasFocus() && !box.contains(document.activeElement))
        ok.focus();
    }));
    box.addEventListener('focusin', event => {
      if (event.target === box)
        ok.focus();
    });
    box.addEventListener('close', () => {
      box.remove();
      if (before && before !== document.body && document.contains(before))
        focus(before, 'window');
    });
    box.showModal();
    ok.focus();
  }

  // --- Sounds ---------------------------------------------------------------------

  // The alert sounds, one for each kind: a short low buzz for a refused key,
  // a rising pair of notes for a number lower than the hidden one (go up), a
  // falling pair for a higher one, and a rising chord for a hit.
  const Sounds = {
    0x00: [[180, 0.09, 'square']],
    0x32: [[440, 0.11, 'triangle'], [660, 0.16, 'triangle']],
    0x31: [[660, 0.11, 'triangle'], [440, 0.16, 'triangle']],
    0x01: [[523.25, 0.1, 'sine'], [659.25, 0.1, 'sine'], [783.99, 0.1, 'sine'], [1046.5, 0.22, 'sine']],
  };
  let audio = null;
  function beep(type) {
    const notes = Sounds[type] || Sounds[0];
    try {
      if (!audio)
        audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === 'suspended')
        audio.resume();
      let at = audio.currentTime + 0.005;
      for (const [frequency, length, wave] of notes) {
        const tone = audio.createOscillator();
        const loudness = audio.createGain();
        tone.type = wave;
        tone.frequency.value = frequency;
        loudness.gain.setValueAtTime(0.0001, at);
        loudness.gain.exponentialRampToValueAtTime(0.15, at + 0.01);
        loudness.gain.exponentialRampToValueAtTime(0.0001, at + length);
        tone.connect(loudness).connect(audio.destination);
        tone.start(at);
        tone.stop(at + length + 0.02);
        at += length;
      }
    } catch (error) {
      // A browser without sound plays none, as a computer without a speaker.
    }
  }

  // --- The end ------------------------------------------------------------------------

  // Browsers let a script close only a window it opened itself: the game's
  // forms leave the page, and a reload starts a new game.
  function endProgram() {
    ended = true;
    closeMenu(false);
    for (const box of document.querySelectorAll('dialog'))
      box.remove();
    for (const form of Object.values(forms)) {
      if (form.element)
        form.element.remove();
    }
    const note = element('p', 'ended', desktop);
    note.textContent = game.text('ended') + ' ';
    const again = element('a', '', note);
    again.href = location.href.split('#')[0];
    again.textContent = game.text('again');
    document.title = game.text('title');
  }

  // --- Start -------------------------------------------------------------------------

  // The game's C functions, called with JavaScript values: texts as strings,
  // the modifier keys held as flags.
  function bind(Module) {
    const c = (name, returns, takes) => Module.cwrap('page_' + name, returns, takes);
    const held = (shift, ctrl, alt) => (shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0);
    const formKey = c('formKey', 'number', ['string', 'string', 'number', 'string', 'number']);
    const fieldKey = c('fieldKey', 'number', ['string', 'string', 'number']);
    const fieldCharacter = c('fieldCharacter', 'number', ['number', 'number']);
    const fieldPointerPress = c('fieldPointerPress', null, ['number', 'number', 'number']);
    const fieldCommand = c('fieldCommand', 'number', ['string', 'string']);
    const chooseLanguage = c('chooseLanguage', 'string', ['string']);
    return {
      chooseLanguage: preferred => chooseLanguage(preferred.join(',')),
      text: c('text', 'string', ['string']),
      forms: () => JSON.parse(c('forms', 'string', [])()),
      start: c('start', null, []),
      focusMovedTo: c('focusMovedTo', 'number', ['string']),
      formClosed: c('formClosed', null, ['string']),
      formKey: (form, key, shift, ctrl, alt, focused, restartShown) =>
        formKey(form, key, held(shift, ctrl, alt), focused, restartShown ? 1 : 0),
      aboutPressed: c('aboutPressed', null, ['number']),
      click: c('click', null, ['string']),
      menuChosen: c('menuChosen', null, []),
      fieldKey: (key, code, shift, ctrl, alt) => fieldKey(key, code, held(shift, ctrl, alt)),
      fieldCharacter: (codePoint, shift, ctrl, alt) => fieldCharacter(codePoint, held(shift, ctrl, alt)),
      fieldFocusIn: c('fieldFocusIn', null, ['string']),
      fieldPointerPress: (button, position, shift, ctrl) => fieldPointerPress(button, position, held(shift, ctrl)),
      fieldPointerMove: c('fieldPointerMove', null, ['number', 'number']),
      fieldPointerRelease: c('fieldPointerRelease', null, ['number']),
      fieldDoubleClick: c('fieldDoubleClick', null, ['number']),
      fieldPositionAt: c('fieldPositionAt', 'number', ['number', 'number', 'number', 'number', 'number']),
      fieldDrop: c('fieldDrop', 'number', ['number', 'string']),
      // The text a copy or cut put on the clipboard, or undefined.
      fieldCommand: (command, pasted) => {
        const copied = fieldCommand(command, pasted);
        return copied ? Module.UTF8ToString(copied) : undefined;
      },
      fieldText: c('fieldText', 'string', []),
      fieldAnchor: c('fieldAnchor', 'number', []),
      fieldCaret: c('fieldCaret', 'number', []),
      fieldSelectionStart: c('fieldSelectionStart', 'number', []),
      fieldSelectionEnd: c('fieldSelectionEnd', 'number', []),
    };
  }

  function start(Module) {
    game = bind(Module);
    const language = game.chooseLanguage(navigator.languages && navigator.languages.length
      ? Array.from(navigator.languages) : [navigator.language || '']);
    document.documentElement.lang = language;
    document.title = game.text('title');
    const [main, about] = game.forms();
    buildForm(main);
    forms[about.name] = {description: about, last: null, element: null};
    buildMenu();
    wireMainForm();
    wireField();
    showField();
    window.addEventListener('resize', () => {
      closeMenu(false);
      layOut();
    });
    game.start();
    layOut();
  }

  // The module compiled early by the page (index.html) is instantiated here;
  // without it the loader fetches and compiles the module itself.
  const early = window.gameModule;
  createGame(early ? {
    view,
    instantiateWasm(imports, ready) {
      early.catch(() => WebAssembly.compileStreaming(fetch('game.wasm')))
        .then(module => WebAssembly.instantiate(module, imports).then(instance => ready(instance, module)));
      return {};
    },
  } : {view}).then(start);

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // Without it the game still plays; it only needs the network next time.
      });
    });
  }
})();
