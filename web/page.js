// The page: draws the game's two forms as the game describes them, hands
// every browser event to the game (game.js, the core compiled to
// WebAssembly) and does what the game asks of it in `view`: captions, names,
// visibility, focus, the menus, sounds, the error box, what a screen reader is
// told, showing and hiding the forms. In one part of its own it stands in for
// the window system a browser does not have: a press on a form or its caption
// bar activates it, a closed menu or box gives the focus back to the form it
// came from. It decides nothing the game decides.
'use strict';

(() => {
  const desktop = document.getElementById('desktop');
  const Gap = 8;            // between the windows and the page's edge
  // The forms' places as designed: the main form's top, and the About form's
  // frame right of the main form's (where the page is wide enough for both
  // side by side).
  const designed = name => GameForms.find(form => form.name === name);
  const MainTop = designed('TForm1').top;
  const AboutOffset = designed('TForm2').left - designed('TForm1').left;

  const forms = {};         // form name -> {description, element, client, controls: name -> element}
  let field = null;         // the number field
  let held = 0;             // the modifier keys of the last key: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta
  let menu = null;          // the game's menu (the author menu, the field's edit menu)
  let menuOwner = '';       // the form it opened over
  let menuKeyTaken = false; // the game took the last key that asks for a menu
  let announcer = null;     // what a screen reader is told
  let ended = false;
  let composing = false;    // an input method's text is being composed in the field

  // --- What the game asks of the page ---------------------------------------

  const view = {
    createForm(name) {
      buildForm(forms[name]);  // hidden until the game shows it
    },
    showForm(name) {
      const form = forms[name];
      // The portrait is fetched when its form first shows.
      for (const picture of form.client.querySelectorAll('img.picture[data-src]')) {
        picture.src = picture.dataset.src;
        delete picture.dataset.src;
      }
      form.element.hidden = false;
      layOut();
    },
    hideForm(name) {
      if (forms[name].element)
        forms[name].element.hidden = true;
    },
    // The form comes to the front and gets the focus, as a window system gives it.
    activateForm(name) {
      const form = forms[name];
      desktop.appendChild(form.element);
      layOut();
      bringIntoView(form);
      game.formFocused(name);
    },
    setCaption(name, control, text) {
      const element = forms[name].controls[control];
      if (element.classList.contains('button'))
        element.querySelector('span').textContent = text;
      else
        element.textContent = text;
    },
    // A label's name is read in its place, from a text drawn nowhere (a
    // reader skips the label itself); a picture's is its alternative text.
    setAccessibleName(name, control, text) {
      const element = forms[name].controls[control];
      if (element.classList.contains('picture')) {
        element.alt = text;
      } else if (element.classList.contains('label') && !element.classList.contains('link')) {
        let spoken = element.nextElementSibling;
        if (!spoken || !spoken.classList.contains('spoken')) {
          spoken = document.createElement('span');
          spoken.className = 'spoken';
          element.after(spoken);
        }
        spoken.textContent = text;
        spoken.hidden = !text;
        if (text)
          element.setAttribute('aria-hidden', 'true');
        else
          element.removeAttribute('aria-hidden');
      } else if (text) {
        element.ariaLabel = text;
      } else {
        element.removeAttribute('aria-label');
      }
    },
    setVisible(name, control, _, visible) {
      forms[name].controls[control].hidden = !visible;
    },
    setDefaultButton(name, control) {
      for (const [each, element] of Object.entries(forms[name].controls)) {
        if (element.classList.contains('button'))
          element.classList.toggle('default', each === control);
      }
    },
    setFocus(name, control) {
      const form = forms[name];
      focus(control ? form.controls[control] : form.client);
    },
    showField(text, direction, _, start, end) {
      shown = {text, start, end, direction};
      reshowField();
    },
    showMenu(name, below, items, x, y) {
      const chosen = items.split('\n').map(line => {
        const [command, enabled, separator, caption] = line.split('\t');
        return {command: +command, enabled: enabled === '1', separator: separator === '1', caption};
      });
      const form = forms[name];
      let at;
      if (below) {
        const box = form.controls[below].getBoundingClientRect();
        at = [box.left, box.bottom];
      } else {
        const box = form.client.getBoundingClientRect();
        const scale = form.client.offsetWidth ? box.width / form.client.offsetWidth : 1;
        at = [box.left + x * scale, box.top + y * scale];
      }
      openMenu(name, chosen, at[0], at[1]);
    },
    // A clipboard command of the game's edit menu, run as the browser runs
    // its own: the clipboard events hand it back to the game (`clipboard`).
    // The browser reads its clipboard only when asked, and may ask the player.
    runClipboardCommand(command) {
      if (command !== 'paste') {
        document.execCommand(command);
      } else if (navigator.clipboard && navigator.clipboard.readText) {
        navigator.clipboard.readText().then(text => {
          if (!ended)
            game.editCommand('paste', text);
        }, () => {});
      }
    },
    playAlert(_, __, ___, type) {
      beep(type);
    },
    openAddress(address) {
      // A real link, followed as a click on it would be.
      const link = element('a', '', document.body);
      link.href = address;
      if (!address.startsWith('mailto:')) {
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
      }
      link.click();
      link.remove();
    },
    showErrorBox(name, title, text) {
      showError(name, title, text);
    },
    announce(text) {
      // The same words twice are a change too.
      announcer.textContent = announcer.textContent === text ? text + '\u00a0' : text;
    },
    endProgram,
  };

  // --- Building the forms ------------------------------------------------------

  function element(tag, className, parent) {
    const made = document.createElement(tag);
    if (className)
      made.className = className;
    if (parent)
      parent.appendChild(made);
    return made;
  }

  // On a touch screen no text is smaller than 12 pixels, so that a phone's
  // reader needs no zoom; elsewhere the texts have their designed sizes.
  const legible = matchMedia('(pointer: coarse)').matches;
  function fontSize(pixels) {
    return (legible ? Math.max(12, pixels) : pixels) + 'px';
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

  // A link is a real link to the address the game opens for it, so that
  // the browser shows the address, copies it, opens it in a new tab; a plain
  // click and Enter still go to the game, which opens it.
  function label(form, control, parent) {
    const address = control.link ? game.text(form + '.' + control.name + ':address') : '';
    const made = element(control.link ? 'a' : 'div', 'label', parent);
    if (control.link) {
      made.classList.add('link');
      if (address)
        made.href = address;
    }
    place(made, control);
    made.style.fontSize = fontSize(control.fontHeight);
    made.style.fontWeight = control.bold ? '700' : '400';
    return made;
  }

  function button(control, parent) {
    const made = element('button', 'button', parent);
    made.type = 'button';
    placeSized(made, control);
    if (control.glyph) {
      const glyph = element('img', '', made);
      glyph.src = {ok: 'images/ok.svg', exit: 'images/exit.svg'}[control.glyph];
      glyph.alt = '';
      glyph.width = glyph.height = 18;
      glyph.draggable = false;
    }
    element('span', '', made);
    if (control.win31)
      made.classList.add('win31');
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
    placeSized(made, control);
    made.style.fontSize = fontSize(control.fontHeight);
    return made;
  }

  // The forms' colours, as the game decides them for the system's scheme:
  // the designed ones on an ordinary and under a dark scheme, the system's
  // under forced colours (a high-contrast theme) or when the system asks for
  // more contrast. They follow a change of the scheme at once.
  const schemes = ['(forced-colors: active)', '(prefers-contrast: more)', '(prefers-color-scheme: dark)']
    .map(query => matchMedia(query));
  function scheme() {
    return schemes[0].matches || schemes[1].matches ? 2 : schemes[2].matches ? 1 : 0;
  }
  function paint(form) {
    const palette = form.description.palettes[scheme()];
    for (const [property, colour] of Object.entries(palette.properties))
      form.element.style.setProperty(property, colour);
    for (const [name, made] of Object.entries(form.controls))
      made.style.color = palette.texts[name] || '';
  }
  for (const query of schemes) {
    query.addEventListener('change', () => {
      for (const form of Object.values(forms)) {
        if (form.element)
          paint(form);
      }
    });
  }

  function buildForm(form) {
    const description = form.description;
    const main = !description.tool;
    const frame = element('section', 'window' + (main ? '' : ' tool'), desktop);
    frame.id = description.name;
    frame.hidden = true;
    frame.ariaLabel = game.text(description.name);
    if (!main)
      frame.setAttribute('role', 'dialog');
    const bar = element('div', 'caption', frame);
    const title = element('span', 'title', bar);
    title.textContent = game.text(description.name);
    const close = element('button', 'close', bar);
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = '\u2715';
    close.ariaLabel = game.text('close');
    close.addEventListener('mousedown', event => event.preventDefault());
    close.addEventListener('click', () => game.closeRequested(description.name));

    const client = element('div', 'client', frame);
    client.style.width = description.clientWidth + 'px';
    client.style.height = description.clientHeight + 'px';
    client.style.fontSize = fontSize(description.fontHeight);
    client.tabIndex = -1;  // the form itself takes the keys when no control has the focus

    form.controls = {};
    for (const control of description.controls) {
      let made;
      switch (control.kind) {
      case 'label': made = label(description.name, control, client); break;
      case 'button': made = button(control, client); break;
      case 'field': made = field = makeField(control, client); break;
      case 'box': made = element('div', 'box', client); placeSized(made, control); break;
      case 'frame': made = element('div', 'frame', client); placeSized(made, control); break;
      case 'picture':
        made = element('img', 'picture', client);
        made.dataset.src = 'images/portrait.webp';
        made.alt = '';
        made.draggable = false;
        placeSized(made, control);
        break;
      }
      made.id = main ? control.name : description.name + '.' + control.name;
      made.dataset.control = control.name;
      made.hidden = !!control.hidden;
      if (control.focusable && control.kind !== 'field' && control.kind !== 'button')
        made.tabIndex = -1;  // it takes the focus from the game
      form.controls[control.name] = made;
    }
    if (main) {
      // When the message line is first painted (Element Timing): how long a
      // visit waits for the game.
      form.controls.Label2.setAttribute('elementtiming', 'message');
    }
    form.element = frame;
    form.client = client;
    paint(form);
    wireForm(form);
    if (field && field.closest('.client') === client)
      wireField(form);
  }

  // A window's outer size: the client area, the frame (a border and the
  // padding inside it on each side) and the caption bar with its gap (taller
  // where a finger must hit its close box), as drawn: the height only of a
  // form that shows.
  const frameWidth = form => form.description.clientWidth + 6;
  const frameHeight = form =>
    form.description.clientHeight + 6 + form.element.querySelector('.caption').offsetHeight + 1;

  // Where the windows go: side by side as designed where the page is wide
  // enough, the About form under the main form where it is not; a window
  // wider than the page is scaled down to its width.
  function layOut() {
    const main = forms.TForm1, about = forms.TForm2;
    if (!main || !main.element)
      return;
    const width = document.documentElement.clientWidth;
    const mainWidth = frameWidth(main), aboutWidth = frameWidth(about);
    const fit = (form, outer) => {
      const scale = Math.min(1, (width - 2 * Gap) / outer);
      if (form.element)
        form.element.style.transform = scale < 1 ? `scale(${scale})` : '';
      return scale;
    };
    const mainScale = fit(main, mainWidth);
    const aboutScale = fit(about, aboutWidth);
    const top = Math.max(Gap, Math.min(MainTop, Math.round(window.innerHeight * 0.12)));
    let place;
    if (width >= AboutOffset + aboutWidth + 2 * Gap) {
      const left = Math.max(Gap, Math.round((width - AboutOffset - aboutWidth) / 2));
      place = [[left, top], [left + AboutOffset, top]];
    } else {
      place = [[Math.max(Gap / 2, Math.round((width - mainWidth * mainScale) / 2)), Gap],
               [Math.max(Gap / 2, Math.round((width - aboutWidth * aboutScale) / 2)),
                Gap + frameHeight(main) * mainScale + Gap]];
    }
    [main, about].forEach((form, at) => {
      if (form.element) {
        form.element.style.left = place[at][0] + 'px';
        form.element.style.top = place[at][1] + 'px';
      }
    });
  }

  // A form that opens is brought into the visible part of the page.
  function bringIntoView(form) {
    const box = form.element.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight || box.left < 0 || box.right > window.innerWidth)
      form.element.scrollIntoView({block: 'nearest', inline: 'nearest'});
  }

  // --- The stand-in for a window system ---------------------------------------
  //
  // A browser has no windows: the forms, the menu and the error box share one
  // document and one keyboard focus, and no event says that a window became
  // active or that a menu closed. This part makes those events as a desktop's
  // window system does, and only those: which form is active, where the focus
  // goes in it and what follows is the game's (Application::formFocused,
  // controlFocused). web/README.md says why each is needed.

  // The form the focus is in, as the page last told the game.
  let focusedForm = '';

  // Moves the focus; the game hears of it when it arrives.
  function focus(target) {
    if (!target || document.activeElement === target)
      return;
    target.focus({preventScroll: true});
  }

  function wireWindowSystem() {
    // The focus arriving anywhere: in a form (on one of its controls or on the
    // form itself), or anywhere else (a menu, the error box).
    document.addEventListener('focus', event => {
      if (ended)
        return;
      const form = formOf(event.target);
      focusedForm = form ? form.description.name : '';
      if (form)
        game.controlFocused(focusedForm, controlOf(form, event.target));
      else
        game.formFocused('');
      showActiveCaption();
    }, true);
    window.addEventListener('blur', showActiveCaption);
    document.addEventListener('focusout', () => setTimeout(showActiveCaption));

    // A page that changes its size is a screen that changes its size (a
    // phone's keyboard coming or going among others): the windows find their
    // places again, and an open menu stays, kept on the page.
    window.addEventListener('resize', () => {
      layOut();
      if (!menu.hidden)
        keepOnPage(menu);
    });
  }

  // A press on a form or its caption bar activates it first, as a window
  // system activates a window that is pressed.
  function activateByPress(name) {
    if (focusedForm !== name || !document.hasFocus()) {
      focusedForm = name;
      game.formFocused(name);
    }
  }

  // A window's caption bar shows it active while it has the keyboard focus or
  // its menu is open: not while the error box or another program has it.
  function showActiveCaption() {
    const inMenu = menu && !menu.hidden && menu.contains(document.activeElement);
    const focused = !document.hasFocus() ? null : inMenu ? forms[menuOwner] : formOf(document.activeElement);
    for (const form of Object.values(forms)) {
      if (form.element)
        form.element.classList.toggle('active', form === focused);
    }
  }

  // A menu closes as a desktop's does: Esc and Tab give the focus back to the
  // form it opened over, and so does leaving the page; a press outside it or
  // the focus leaving it for another part of the page do not (the press or
  // the focus goes where it went).
  function wireMenuDismissal() {
    menu.addEventListener('keydown', event => {
      // Alt and F10 close it too, as they leave a desktop's menus.
      if (['Escape', 'Tab', 'Alt', 'F10'].includes(event.key)) {
        event.preventDefault();
        closeMenu(true);
      }
    });
    menu.addEventListener('focusout', event => {
      if (menu.contains(event.relatedTarget))
        return;
      if (event.relatedTarget) {
        closeMenu(false);
        return;
      }
      // Nothing on the page takes the focus: the page itself may be losing
      // it (to another program, another tab). Then the menu closes as a
      // desktop's does when its window is left, and the form it opened over
      // has the focus for when the page is back.
      setTimeout(() => closeMenu(!document.hasFocus()));
    });
    // WebKit tells the menu nothing when the page loses the focus.
    window.addEventListener('blur', () => closeMenu(true));
    document.addEventListener('mousedown', event => {
      if (!menu.hidden && !menu.contains(event.target))
        closeMenu(false);
    }, true);
  }

  // Closes the menu; `giveBack` returns the focus to the form it opened over.
  function closeMenu(giveBack) {
    if (!menu || menu.hidden)
      return;
    menu.hidden = true;
    if (giveBack && !ended && forms[menuOwner] && forms[menuOwner].element && !forms[menuOwner].element.hidden)
      game.formFocused(menuOwner);
  }

  // The error box is modal: its one button keeps the focus, whatever is
  // pressed, so Enter closes it; closed, it gives the focus back to the form
  // it showed over.
  function keepBoxFocus(box, ok, name) {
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
      if (name && !ended)
        game.formFocused(name);
    });
    box.showModal();
    ok.focus();
  }

  // --- The browser's events, handed to the game ---------------------------------

  function formOf(node) {
    for (const form of Object.values(forms)) {
      if (form.element && form.element.contains(node))
        return form;
    }
    return null;
  }

  // Whether the game had the last right press on a form (the context-menu
  // event that follows it is the game's then, wherever it lands).
  let rightPressTaken = false;

  function controlOf(form, node) {
    const control = node && node.closest ? node.closest('[data-control]') : null;
    return control && form.client.contains(control) ? control.dataset.control : '';
  }

  function wireEvents() {
    // Every key in a form is the game's first.
    document.addEventListener('keydown', event => {
      const key = keyName(event);
      if (ended || event.isComposing || key === 'Process' || key === 'Unidentified')
        return;
      const form = formOf(event.target);
      if (!form)
        return;
      held = bits(event);
      const result = game.key(key, event.code, held);
      menuKeyTaken = result === 1 && (key === 'ContextMenu' || (key === 'F10' && held === 1));
      // Enter on a link is the game's alone, with any modifier: the browser
      // follows no link on it.
      if (result === 1 || (key === 'Enter' && isLink(event.target))) {
        event.preventDefault();
        return;
      }
      if (result === 2)
        return;  // a clipboard command: the browser's copy, cut or paste event follows
      if ([...event.key].length === 1 && game.character(event.key.codePointAt(0), held))
        event.preventDefault();
    }, true);
    // A button the game pressed on the key's way down is not pressed again on
    // its way up.
    document.addEventListener('keyup', event => {
      held = bits(event);
      // Not every browser binds every clipboard key (WebKit cuts nothing on
      // Shift+Delete): the game runs what the browser left undone.
      if (!ended && formOf(event.target))
        game.clipboardKeyReleased();
      if (event.key === ' ' && formOf(event.target))
        event.preventDefault();
    }, true);

    // A press on a form: the window system activates the form, then the game
    // has the press. A press on a control that is no button keeps the focus
    // where it is, as on the desktop.
    desktop.addEventListener('mousedown', event => {
      const form = formOf(event.target);
      if (!form || ended)
        return;
      const name = form.description.name;
      if (!form.client.contains(event.target)) {
        if (!event.target.closest('.close')) {
          event.preventDefault();
          activateByPress(name);
          game.framePress(name);
        }
        return;
      }
      if (event.target === field)
        return;  // the field's own
      // Only the left button presses a button (the browser shows it pressed
      // and focuses it, as the game does); any other press moves no focus.
      if (!event.target.closest('button') || event.button !== 0)
        event.preventDefault();
      rightPressTaken = event.button === 2;
      activateByPress(name);
      const [x, y] = clientPoint(form, event);
      game.pointerPress(name, controlOf(form, event.target), event.button, x, y, bits(event), 0, touched ? 1 : 0);
    });

    // The pointer's gesture for a context menu: a right click, or a finger
    // held still (see longPress). The game opens its menu, or leaves the
    // gesture to the browser's own menu (the field's, a link's). The menu
    // key and Shift+F10 are the game's as keys: the browser's menu follows
    // only a key the game left.
    desktop.addEventListener('contextmenu', event => {
      const form = formOf(event.target);
      const pressTaken = rightPressTaken;
      rightPressTaken = false;
      if (!form) {
        // Not on a form: the browser's own menu, unless the game had the
        // right press already (the About form it closed has left the page
        // under the pointer) or its error box shows, over which a desktop
        // shows no menu either.
        if (pressTaken || document.querySelector('dialog[open]'))
          event.preventDefault();
        return;
      }
      if (event.button !== 2) {
        if (menuKeyTaken || !menu.hidden)
          event.preventDefault();
        return;
      }
      if (event.pointerType === 'touch' || event.pointerType === 'pen' || !menu.hidden) {
        // A finger's: the game's menu comes with the long press. The places
        // the game leaves to the browser's own menu are the same as for the
        // mouse: the field and the links (Application::contextMenu).
        if (!((event.target === field || isLink(event.target)) && menu.hidden))
          event.preventDefault();
        return;
      }
      const [x, y] = clientPoint(form, event);
      if (game.contextMenu(form.description.name, controlOf(form, event.target), x, y))
        event.preventDefault();
    });
    longPress(desktop, (form, control, x, y) => game.contextMenu(form, control, x, y));
  }

  // A point of the event in the form's client area, in its designed pixels.
  function clientPoint(form, event) {
    const box = form.client.getBoundingClientRect();
    const scale = form.client.offsetWidth ? box.width / form.client.offsetWidth : 1;
    return [Math.round((event.clientX - box.left) / scale), Math.round((event.clientY - box.top) / scale)];
  }

  // A key's name; WebKitGTK names Shift+Tab by its physical key only.
  const NamedByCode = new Set(['Tab', 'Enter', 'Escape', 'Backspace', 'Delete', 'Home', 'End', 'Insert',
                               'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'F10', 'ContextMenu']);
  function keyName(event) {
    return event.key === 'Unidentified' && NamedByCode.has(event.code) ? event.code : event.key;
  }

  function bits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
  }

  // A link of the game's forms, or inside one.
  function isLink(node) {
    return !!(node && node.closest && node.closest('a.link'));
  }

  function wireForm(form) {
    const name = form.description.name;
    for (const [control, made] of Object.entries(form.controls)) {
      if (made.classList.contains('button') || made.classList.contains('link'))
        made.addEventListener('click', event => {
          // On a link, another button than the first or a click with a
          // modifier (a new tab, a new window, a download) is the browser's.
          if (made.classList.contains('link') && (event.button !== 0 || event.ctrlKey || event.shiftKey
                                                  || event.altKey || event.metaKey))
            return;
          event.preventDefault();
          if (!suppressClick(event))
            game.click(name, control);
        });
    }
  }

  // A finger held still on a form for a while is its context-menu gesture;
  // the click its lifting would make is then not a click.
  let pressedLong = false;
  function longPress(target, open) {
    let timer = 0, startX = 0, startY = 0, at = null;
    const cancel = () => { clearTimeout(timer); timer = 0; };
    target.addEventListener('pointerdown', event => {
      const form = formOf(event.target);
      if (event.pointerType !== 'touch' || !form || !form.client.contains(event.target))
        return;
      startX = event.clientX;
      startY = event.clientY;
      at = [form.description.name, controlOf(form, event.target), ...clientPoint(form, event)];
      cancel();
      timer = setTimeout(() => {
        timer = 0;
        pressedLong = true;
        if (menu.hidden)
          open(...at);
      }, 550);
    });
    target.addEventListener('pointermove', event => {
      if (timer && Math.hypot(event.clientX - startX, event.clientY - startY) > 10)
        cancel();
    });
    for (const type of ['pointerup', 'pointercancel'])
      target.addEventListener(type, cancel);
  }
  // A new press is a new gesture; the mouse events that follow a finger's
  // tap are the finger's.
  let touched = false;
  document.addEventListener('pointerdown', event => {
    pressedLong = false;
    touched = event.pointerType === 'touch';
  }, true);
  function suppressClick(event) {
    if (!pressedLong)
      return false;
    pressedLong = false;
    event.preventDefault();
    return true;
  }

  // --- The game's menus: the author menu, the field's edit menu -----------------

  function buildMenu() {
    menu = element('div', 'menu', desktop);
    menu.hidden = true;
    menu.setAttribute('role', 'menu');
    // A press in the menu keeps the focus there (the menu stays open).
    menu.addEventListener('mousedown', event => event.preventDefault());
    menu.addEventListener('keydown', event => {
      // The arrows, Home and End go from item to item (past the greyed ones).
      const items = [...menu.querySelectorAll('button:not([aria-disabled])')];
      const at = items.indexOf(document.activeElement);
      const to = {ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1}[event.key];
      if (to === undefined || !items.length)
        return;
      event.preventDefault();
      items[(to + items.length) % items.length].focus({preventScroll: true});
    });
    menu.addEventListener('contextmenu', event => event.preventDefault());
    wireMenuDismissal();
  }

  function openMenu(name, items, x, y) {
    menuOwner = name;
    menu.replaceChildren();
    for (const each of items) {
      if (each.separator)
        element('div', 'separator', menu).setAttribute('role', 'separator');
      const item = element('button', '', menu);
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = each.caption;
      // A greyed item stays in the menu, where a click on it does nothing and
      // the menu stays open, as on the desktop (a disabled button would let
      // the press take the focus out of the menu).
      if (!each.enabled)
        item.setAttribute('aria-disabled', 'true');
      item.addEventListener('click', event => {
        if (suppressClick(event) || !each.enabled)
          return;
        // As a desktop's menu: the focus is back in the form before the
        // command runs.
        closeMenu(true);
        game.menuChosen(each.command);
      });
    }
    menu.hidden = false;
    menu.style.left = x + 'px';
    menu.style.top = y + 'px';
    keepOnPage(menu);
    const first = menu.querySelector('button:not([aria-disabled])') || menu.querySelector('button');
    first.focus({preventScroll: true});
  }

  // A menu that would reach past the page's edge is moved back onto it.
  function keepOnPage(shown) {
    const x = parseFloat(shown.style.left), y = parseFloat(shown.style.top);
    shown.style.left = Math.max(0, Math.min(x, document.documentElement.clientWidth - shown.offsetWidth)) + 'px';
    shown.style.top = Math.max(0, Math.min(y, window.innerHeight - shown.offsetHeight)) + 'px';
  }


  // --- The number field --------------------------------------------------------

  // The field as the game last showed it.
  let shown = {text: '000', start: 0, end: 0, direction: 'forward'};
  function reshowField() {
    if (field.value !== shown.text)
      field.value = shown.text;
    if (field.selectionStart !== shown.start || field.selectionEnd !== shown.end
        || field.selectionDirection !== shown.direction)
      field.setSelectionRange(shown.start, shown.end, shown.direction);
  }

  let measure = null;  // a canvas's context that measures the field's text, made when first needed
  // The field's position under a pointer's client x.
  function positionAt(clientX) {
    const box = field.getBoundingClientRect();
    const scale = field.offsetWidth ? box.width / field.offsetWidth : 1;
    const style = getComputedStyle(field);
    measure = measure || document.createElement('canvas').getContext('2d');
    measure.font = style.font;
    const text = field.value;
    const origin = box.left + (parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) - field.scrollLeft) * scale;
    const boundaries = [0, 1, 2, 3].map(count => origin + measure.measureText(text.slice(0, count)).width * scale);
    return game.fieldPositionAt(clientX, ...boundaries);
  }

  function wireField(form) {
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
          game.character(character.codePointAt(0), held);
        break;
      case 'insertCompositionText':
        break;  // an input method's text counts once it is committed
      case 'insertFromPaste':
        // The browser's paste (its keys, its edit menu): the clipboard's text
        // goes through the mask like any other.
        game.editCommand('paste', event.data || '');
        break;
      case 'deleteContentBackward':
      case 'deleteWordBackward':
        game.key('Backspace', '', 0);
        break;
      case 'deleteContentForward':
      case 'deleteWordForward':
        game.key('Delete', '', 0);
        break;
      case 'deleteContent':
      case 'deleteByCut':
        game.editCommand('delete', '');
        break;
      case 'historyUndo':
        game.editCommand('undo', '');
        break;
      default:
        reshowField();
      }
    });
    // An input method's text shows in the field while it is composed; once
    // committed it is typed, and the field shows the game's text again.
    field.addEventListener('compositionstart', () => {
      composing = true;
    });
    field.addEventListener('compositionend', event => {
      composing = false;
      for (const character of event.data || '')
        game.character(character.codePointAt(0), 0);
      reshowField();
    });
    field.addEventListener('copy', event => clipboard(event, 'copy'));
    field.addEventListener('cut', event => clipboard(event, 'cut'));
    // The browser's own Select All (its edit menu).
    field.addEventListener('select', () => {
      const all = field.selectionStart === 0 && field.selectionEnd === field.value.length;
      if (all && !(shown.start === 0 && shown.end === shown.text.length))
        game.editCommand('selectAll', '');
      else
        reshowField();
    });

    // The pointer: a press (the second of a double click is the double
    // click), a drag with the left button, a release.
    const name = form.description.name;
    field.addEventListener('mousedown', event => {
      event.preventDefault();
      if (event.button > 2)
        return;
      activateByPress(name);
      if (event.button === 0 && event.detail === 2) {
        game.doubleClick(0);
      } else {
        const [x, y] = clientPoint(form, event);
        game.pointerPress(name, 'MaskEdit1', event.button, x, y, bits(event), positionAt(event.clientX),
                          touched ? 1 : 0);
      }
      if (event.button !== 0)
        return;
      const move = moved => game.pointerMove(positionAt(moved.clientX), (moved.buttons & 1) !== 0 ? 1 : 0);
      const release = released => {
        if (released.button !== 0)
          return;
        document.removeEventListener('mousemove', move, true);
        document.removeEventListener('mouseup', release, true);
        game.pointerRelease(0);
      };
      document.addEventListener('mousemove', move, true);
      document.addEventListener('mouseup', release, true);
    });
    field.addEventListener('mouseup', event => {
      if (event.button !== 0 && event.button <= 2)
        game.pointerRelease(event.button);
    });
    field.addEventListener('dragover', event => {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    field.addEventListener('drop', event => {
      event.preventDefault();
      game.drop(positionAt(event.clientX), event.dataTransfer.getData('text/plain'));
    });
  }

  function clipboard(event, command) {
    event.preventDefault();
    const text = game.editCommand(command, '');
    if (text !== undefined)
      event.clipboardData.setData('text/plain', text);
  }

  // --- The error box -------------------------------------------------------------

  function showError(name, title, text) {
    const box = element('dialog', 'window active', desktop);
    box.setAttribute('role', 'alertdialog');
    box.ariaLabel = title;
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
    keepBoxFocus(box, ok, name);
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
        audio.resume().catch(() => {});  // refused, or the page left before sound could start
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
    // The focus was in a form that left: it goes to what the end offers, and
    // a screen reader is told of the end instead of the last message.
    again.focus({preventScroll: true});
    view.announce(game.text('ended'));
  }

  // --- Start -------------------------------------------------------------------------

  // The module's functions (page_*), called with JavaScript values: strings
  // are put into the module's memory for the length of a call.
  let exports = null;
  const encoder = new TextEncoder(), decoder = new TextDecoder();
  function text(pointer) {
    const memory = new Uint8Array(exports.memory.buffer);
    let end = pointer;
    while (memory[end])
      end++;
    return decoder.decode(memory.subarray(pointer, end));
  }
  function call(name, returnsText) {
    return (...given) => {
      const owned = [];
      const values = given.map(value => {
        if (typeof value !== 'string')
          return value;
        const bytes = encoder.encode(value + '\0');
        const pointer = exports.malloc(bytes.length);
        new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
        owned.push(pointer);
        return pointer;
      });
      try {
        const result = exports['page_' + name](...values);
        return returnsText ? (result ? text(result) : undefined) : result;
      } finally {
        owned.forEach(pointer => exports.free(pointer));
      }
    };
  }
  // The module's functions, by the names of the calls' table (GameCalls,
  // made from PageCalls.h at build time). editCommand gives the text a copy
  // or cut put on the clipboard, or undefined.
  const game = Object.fromEntries(GameCalls.game.map(([name, returns]) => [name, call(name, returns === 'Text')]));

  // The page and the module agree on every call, both ways, or the page
  // stops here with the call's name, before anything is drawn.
  function checkCalls() {
    const missing = [];
    for (const name of GameCalls.view) {
      if (typeof view[name] !== 'function')
        missing.push(`the page's view has no ${name}`);
    }
    for (const name of Object.keys(view)) {
      if (!GameCalls.view.includes(name))
        missing.push(`the module never calls the page's view.${name}`);
    }
    const names = GameCalls.game.map(([name]) => 'page_' + name);
    for (const name of names) {
      if (typeof exports[name] !== 'function')
        missing.push(`the module has no ${name}`);
    }
    for (const name of Object.keys(exports)) {
      if (name.startsWith('page_') && !names.includes(name))
        missing.push(`the page never calls the module's ${name}`);
    }
    if (missing.length)
      throw new Error('the page and the game module disagree: ' + missing.join('; '));
  }

  // What the module imports: the view, the clock, and the few system calls
  // its C library makes (it writes nothing and never exits).
  const imports = {
    env: {
      view: (call, a, b, c, x, y) => view[GameCalls.view[call]](text(a), text(b), text(c), x, y),
      timeOfDay: () => {
        const now = new Date();
        return ((now.getUTCHours() * 60 + now.getUTCMinutes()) * 60 + now.getUTCSeconds()) * 1000
          + now.getUTCMilliseconds();
      },
    },
    wasi_snapshot_preview1: new Proxy({}, {get: () => () => 52}),  // ENOSYS
  };

  function start(instance) {
    exports = instance.exports;
    checkCalls();
    exports._initialize();
    const language = game.chooseLanguage((navigator.languages || [])[0] || navigator.language || '');
    document.documentElement.lang = language;
    document.title = document.querySelector('h1').textContent = game.text('title');
    // The forms' layout (made at build time): a control is a row, its
    // trailing defaults left out (FormsJson.cpp).
    for (const description of GameForms) {
      description.controls = description.controls.map(
        ([name, kind, left, top, width, height, fontHeight, flags = 0, glyph]) =>
          ({name, kind, left, top, width, height, fontHeight, glyph, bold: flags & 1,
            hidden: flags & 2, link: flags & 4, focusable: flags & 8, win31: flags & 16}));
      forms[description.name] = {description, element: null, client: null, controls: {}};
    }
    buildMenu();
    announcer = element('div', 'announcer', desktop);
    announcer.setAttribute('role', 'status');
    announcer.setAttribute('aria-live', 'polite');
    wireWindowSystem();
    wireEvents();
    game.start();
    layOut();
  }

  // The module, compiled while it arrives (the page asked for it first of
  // all: index.html's preload), or once it is there where a browser cannot
  // (or the server sends it with another type).
  const whole = () => fetch('game.wasm').then(response => response.arrayBuffer())
    .then(bytes => WebAssembly.compile(bytes));
  const compiled = 'compileStreaming' in WebAssembly ? WebAssembly.compileStreaming(fetch('game.wasm')) : whole();
  compiled.catch(whole)
    .then(module => WebAssembly.instantiate(module, imports))
    .then(start);

  // A page shown again from the browser's back-forward cache: the field
  // shows the game's text again. WebKit blanks it on the way, in a task of
  // its own that may come well after this event on a busy machine: for a
  // while the field is looked at each frame and shown again if blanked (but
  // not while an input method composes in it).
  window.addEventListener('pageshow', event => {
    if (!event.persisted || !field)
      return;
    reshowField();
    const until = performance.now() + 10000;
    const watch = () => {
      if (!composing && field.value !== shown.text)
        reshowField();
      if (performance.now() < until)
        requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // Without it the game still plays; it only needs the network next time.
      });
    });
  }
})();
