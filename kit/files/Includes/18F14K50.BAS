' 18F14K50 device module: registers, bits, CONFIG settings and device facts.
' Written by scripts/pic18-device-modules from gputils' p18f14k50.inc and
' gpasm -s -p18f14k50; ports, peripherals and the device id from the
' PIC18F/LF1XK50 data sheet (DS41350). Run the script again instead of editing.

' device facts
#variable _core = 18
#variable _maxram = 768
#variable _maxrom = 16384
#variable _ports = 3
#variable _adc = 9
#variable _adres = 10
#variable _eeprom = 256
#variable _eeprom_start = $F00000
#variable _ram_banks = 3
#variable _maxaccess = $60
#variable _accessstart = $0F60
#variable _usart = 1
#variable _usb = 1
#variable _flash_write = 16
#variable _mssp = 1
#variable _device_id = $4760

Module PIC18F14K50

' special-function registers
System UEP0 As Byte Volatile Absolute $0F53
System UEP1 As Byte Volatile Absolute $0F54
System UEP2 As Byte Volatile Absolute $0F55
System UEP3 As Byte Volatile Absolute $0F56
System UEP4 As Byte Volatile Absolute $0F57
System UEP5 As Byte Volatile Absolute $0F58
System UEP6 As Byte Volatile Absolute $0F59
System UEP7 As Byte Volatile Absolute $0F5A
System UEIE As Byte Volatile Absolute $0F5B
System UADDR As Byte Volatile Absolute $0F5C
System UFRML As Byte Volatile Absolute $0F5D
System UFRMH As Byte Volatile Absolute $0F5E
System UEIR As Byte Volatile Absolute $0F5F
System UIE As Byte Volatile Absolute $0F60
System UCFG As Byte Volatile Absolute $0F61
System UIR As Byte Volatile Absolute $0F62
System USTAT As Byte Volatile Absolute $0F63
System UCON As Byte Volatile Absolute $0F64
System SRCON0 As Byte Volatile Absolute $0F68
System SRCON1 As Byte Volatile Absolute $0F69
System CM2CON0 As Byte Volatile Absolute $0F6B
System CM2CON1 As Byte Volatile Absolute $0F6C
System CM1CON0 As Byte Volatile Absolute $0F6D
System SSPMSK As Byte Volatile Absolute $0F6F
System SLRCON As Byte Volatile Absolute $0F76
System WPUA As Byte Volatile Absolute $0F77
System WPUB As Byte Volatile Absolute $0F78
System IOCA As Byte Volatile Absolute $0F79
System IOCB As Byte Volatile Absolute $0F7A
System ANSEL As Byte Volatile Absolute $0F7E
System ANSELH As Byte Volatile Absolute $0F7F
System Port PORTA As Byte Volatile Absolute $0F80
System Port PORTB As Byte Volatile Absolute $0F81
System Port PORTC As Byte Volatile Absolute $0F82
System Port LATA As Byte Volatile Absolute $0F89
System Port LATB As Byte Volatile Absolute $0F8A
System Port LATC As Byte Volatile Absolute $0F8B
System DDRA As Byte Volatile Absolute $0F92
System TRISA As Byte Volatile Absolute $0F92
System DDRB As Byte Volatile Absolute $0F93
System TRISB As Byte Volatile Absolute $0F93
System DDRC As Byte Volatile Absolute $0F94
System TRISC As Byte Volatile Absolute $0F94
System OSCTUNE As Byte Volatile Absolute $0F9B
System PIE1 As Byte Volatile Absolute $0F9D
System PIR1 As Byte Volatile Absolute $0F9E
System IPR1 As Byte Volatile Absolute $0F9F
System PIE2 As Byte Volatile Absolute $0FA0
System PIR2 As Byte Volatile Absolute $0FA1
System IPR2 As Byte Volatile Absolute $0FA2
System EECON1 As Byte Volatile Absolute $0FA6
System EECON2 As Byte Volatile Absolute $0FA7
System EEDATA As Byte Volatile Absolute $0FA8
System EEADR As Byte Volatile Absolute $0FA9
System RCSTA As Byte Volatile Absolute $0FAB
System TXSTA As Byte Volatile Absolute $0FAC
System TXREG As Byte Volatile Absolute $0FAD
System RCREG As Byte Volatile Absolute $0FAE
System SPBRG As Byte Volatile Absolute $0FAF
System SPBRGH As Byte Volatile Absolute $0FB0
System T3CON As Byte Volatile Absolute $0FB1
System TMR3 As Byte Volatile Absolute $0FB2
System TMR3L As Byte Volatile Absolute $0FB2
System TMR3H As Byte Volatile Absolute $0FB3
System ECCP1AS As Byte Volatile Absolute $0FB6
System PWM1CON As Byte Volatile Absolute $0FB7
System BAUDCON As Byte Volatile Absolute $0FB8
System BAUDCTL As Byte Volatile Absolute $0FB8
System PSTRCON As Byte Volatile Absolute $0FB9
System REFCON0 As Byte Volatile Absolute $0FBA
System VREFCON0 As Byte Volatile Absolute $0FBA
System REFCON1 As Byte Volatile Absolute $0FBB
System VREFCON1 As Byte Volatile Absolute $0FBB
System REFCON2 As Byte Volatile Absolute $0FBC
System VREFCON2 As Byte Volatile Absolute $0FBC
System CCP1CON As Byte Volatile Absolute $0FBD
System CCPR1 As Byte Volatile Absolute $0FBE
System CCPR1L As Byte Volatile Absolute $0FBE
System CCPR1H As Byte Volatile Absolute $0FBF
System ADCON2 As Byte Volatile Absolute $0FC0
System ADCON1 As Byte Volatile Absolute $0FC1
System ADCON0 As Byte Volatile Absolute $0FC2
System ADRES As Byte Volatile Absolute $0FC3
System ADRESL As Byte Volatile Absolute $0FC3
System ADRESH As Byte Volatile Absolute $0FC4
System SSPCON2 As Byte Volatile Absolute $0FC5
System SSPCON1 As Byte Volatile Absolute $0FC6
System SSPSTAT As Byte Volatile Absolute $0FC7
System SSPADD As Byte Volatile Absolute $0FC8
System SSPBUF As Byte Volatile Absolute $0FC9
System T2CON As Byte Volatile Absolute $0FCA
System PR2 As Byte Volatile Absolute $0FCB
System TMR2 As Byte Volatile Absolute $0FCC
System T1CON As Byte Volatile Absolute $0FCD
System TMR1 As Byte Volatile Absolute $0FCE
System TMR1L As Byte Volatile Absolute $0FCE
System TMR1H As Byte Volatile Absolute $0FCF
System RCON As Byte Volatile Absolute $0FD0
System WDTCON As Byte Volatile Absolute $0FD1
System OSCCON2 As Byte Volatile Absolute $0FD2
System OSCCON As Byte Volatile Absolute $0FD3
System T0CON As Byte Volatile Absolute $0FD5
System TMR0 As Byte Volatile Absolute $0FD6
System TMR0L As Byte Volatile Absolute $0FD6
System TMR0H As Byte Volatile Absolute $0FD7
System STATUS As Byte Volatile Absolute $0FD8
System FSR2L As Byte Volatile Absolute $0FD9
System FSR2H As Byte Volatile Absolute $0FDA
System PLUSW2 As Byte Volatile Absolute $0FDB
System PREINC2 As Byte Volatile Absolute $0FDC
System POSTDEC2 As Byte Volatile Absolute $0FDD
System POSTINC2 As Byte Volatile Absolute $0FDE
System INDF2 As Byte Volatile Absolute $0FDF
System BSR As Byte Volatile Absolute $0FE0
System FSR1L As Byte Volatile Absolute $0FE1
System FSR1H As Byte Volatile Absolute $0FE2
System PLUSW1 As Byte Volatile Absolute $0FE3
System PREINC1 As Byte Volatile Absolute $0FE4
System POSTDEC1 As Byte Volatile Absolute $0FE5
System POSTINC1 As Byte Volatile Absolute $0FE6
System INDF1 As Byte Volatile Absolute $0FE7
System WREG As Byte Volatile Absolute $0FE8
System FSR0L As Byte Volatile Absolute $0FE9
System FSR0H As Byte Volatile Absolute $0FEA
System PLUSW0 As Byte Volatile Absolute $0FEB
System PREINC0 As Byte Volatile Absolute $0FEC
System POSTDEC0 As Byte Volatile Absolute $0FED
System POSTINC0 As Byte Volatile Absolute $0FEE
System INDF0 As Byte Volatile Absolute $0FEF
System INTCON3 As Byte Volatile Absolute $0FF0
System INTCON2 As Byte Volatile Absolute $0FF1
System INTCON As Byte Volatile Absolute $0FF2
System PROD As Byte Volatile Absolute $0FF3
System PRODL As Byte Volatile Absolute $0FF3
System PRODH As Byte Volatile Absolute $0FF4
System TABLAT As Byte Volatile Absolute $0FF5
System TBLPTR As Byte Volatile Absolute $0FF6
System TBLPTRL As Byte Volatile Absolute $0FF6
System TBLPTRH As Byte Volatile Absolute $0FF7
System TBLPTRU As Byte Volatile Absolute $0FF8
System PC As Byte Volatile Absolute $0FF9
System PCL As Byte Volatile Absolute $0FF9
System PCLATH As Byte Volatile Absolute $0FFA
System PCLATU As Byte Volatile Absolute $0FFB
System STKPTR As Byte Volatile Absolute $0FFC
System TOS As Byte Volatile Absolute $0FFD
System TOSL As Byte Volatile Absolute $0FFD
System TOSH As Byte Volatile Absolute $0FFE
System TOSU As Byte Volatile Absolute $0FFF

' register bits
Public Dim PIDEE As UEIE.0
Public Dim CRC5EE As UEIE.1
Public Dim CRC16EE As UEIE.2
Public Dim DFN8EE As UEIE.3
Public Dim BTOEE As UEIE.4
Public Dim BTSEE As UEIE.7
Public Dim ADDR0 As UADDR.0
Public Dim ADDR1 As UADDR.1
Public Dim ADDR2 As UADDR.2
Public Dim ADDR3 As UADDR.3
Public Dim ADDR4 As UADDR.4
Public Dim ADDR5 As UADDR.5
Public Dim ADDR6 As UADDR.6
Public Dim FRM0 As UFRML.0
Public Dim FRM1 As UFRML.1
Public Dim FRM2 As UFRML.2
Public Dim FRM3 As UFRML.3
Public Dim FRM4 As UFRML.4
Public Dim FRM5 As UFRML.5
Public Dim FRM6 As UFRML.6
Public Dim FRM7 As UFRML.7
Public Dim FRM8 As UFRMH.0
Public Dim FRM9 As UFRMH.1
Public Dim FRM10 As UFRMH.2
Public Dim PIDEF As UEIR.0
Public Dim CRC5EF As UEIR.1
Public Dim CRC16EF As UEIR.2
Public Dim DFN8EF As UEIR.3
Public Dim BTOEF As UEIR.4
Public Dim BTSEF As UEIR.7
Public Dim URSTIE As UIE.0
Public Dim UERRIE As UIE.1
Public Dim ACTVIE As UIE.2
Public Dim TRNIE As UIE.3
Public Dim IDLEIE As UIE.4
Public Dim STALLIE As UIE.5
Public Dim SOFIE As UIE.6
Public Dim PPB0 As UCFG.0
Public Dim PPB1 As UCFG.1
Public Dim FSEN As UCFG.2
Public Dim UPUEN As UCFG.4
Public Dim UTEYE As UCFG.7
Public Dim URSTIF As UIR.0
Public Dim UERRIF As UIR.1
Public Dim ACTVIF As UIR.2
Public Dim TRNIF As UIR.3
Public Dim IDLEIF As UIR.4
Public Dim STALLIF As UIR.5
Public Dim SOFIF As UIR.6
Public Dim PPBI As USTAT.1
Public Dim DIR As USTAT.2
Public Dim ENDP0 As USTAT.3
Public Dim ENDP1 As USTAT.4
Public Dim ENDP2 As USTAT.5
Public Dim ENDP3 As USTAT.6
Public Dim SUSPND As UCON.1
Public Dim RESUME As UCON.2
Public Dim USBEN As UCON.3
Public Dim PKTDIS As UCON.4
Public Dim SE0 As UCON.5
Public Dim PPBRST As UCON.6
Public Dim SRPR As SRCON0.0
Public Dim SRPS As SRCON0.1
Public Dim SRNQEN As SRCON0.2
Public Dim SRQEN As SRCON0.3
Public Dim SRLEN As SRCON0.7
Public Dim SRCLK0 As SRCON0.4
Public Dim SRCLK1 As SRCON0.5
Public Dim SRCLK2 As SRCON0.6
Public Dim SRRC1E As SRCON1.0
Public Dim SRRC2E As SRCON1.1
Public Dim SRRCKE As SRCON1.2
Public Dim SRRPE As SRCON1.3
Public Dim SRSC1E As SRCON1.4
Public Dim SRSC2E As SRCON1.5
Public Dim SRSCKE As SRCON1.6
Public Dim SRSPE As SRCON1.7
Public Dim C2R As CM2CON0.2
Public Dim C2SP As CM2CON0.3
Public Dim C2POL As CM2CON0.4
Public Dim C2OE As CM2CON0.5
Public Dim C2OUT As CM2CON0.6
Public Dim C2ON As CM2CON0.7
Public Dim C2CH0 As CM2CON0.0
Public Dim C2CH1 As CM2CON0.1
Public Dim C2SYNC As CM2CON1.0
Public Dim C1SYNC As CM2CON1.1
Public Dim C2HYS As CM2CON1.2
Public Dim C1HYS As CM2CON1.3
Public Dim C2RSEL As CM2CON1.4
Public Dim C1RSEL As CM2CON1.5
Public Dim MC2OUT As CM2CON1.6
Public Dim MC1OUT As CM2CON1.7
Public Dim C1R As CM1CON0.2
Public Dim C1SP As CM1CON0.3
Public Dim C1POL As CM1CON0.4
Public Dim C1OE As CM1CON0.5
Public Dim C1OUT As CM1CON0.6
Public Dim C1ON As CM1CON0.7
Public Dim C1CH0 As CM1CON0.0
Public Dim C1CH1 As CM1CON0.1
Public Dim MSK0 As SSPMSK.0
Public Dim MSK1 As SSPMSK.1
Public Dim MSK2 As SSPMSK.2
Public Dim MSK3 As SSPMSK.3
Public Dim MSK4 As SSPMSK.4
Public Dim MSK5 As SSPMSK.5
Public Dim MSK6 As SSPMSK.6
Public Dim MSK7 As SSPMSK.7
Public Dim SLRA As SLRCON.0
Public Dim SLRB As SLRCON.1
Public Dim SLRC As SLRCON.2
Public Dim WPUA3 As WPUA.3
Public Dim WPUA4 As WPUA.4
Public Dim WPUA5 As WPUA.5
Public Dim WPUB4 As WPUB.4
Public Dim WPUB5 As WPUB.5
Public Dim WPUB6 As WPUB.6
Public Dim WPUB7 As WPUB.7
Public Dim IOCA0 As IOCA.0
Public Dim IOCA1 As IOCA.1
Public Dim IOCA3 As IOCA.3
Public Dim IOCA4 As IOCA.4
Public Dim IOCA5 As IOCA.5
Public Dim IOCB4 As IOCB.4
Public Dim IOCB5 As IOCB.5
Public Dim IOCB6 As IOCB.6
Public Dim IOCB7 As IOCB.7
Public Dim ANS3 As ANSEL.3
Public Dim ANS4 As ANSEL.4
Public Dim ANS5 As ANSEL.5
Public Dim ANS6 As ANSEL.6
Public Dim ANS7 As ANSEL.7
Public Dim ANS8 As ANSELH.0
Public Dim ANS9 As ANSELH.1
Public Dim ANS10 As ANSELH.2
Public Dim ANS11 As ANSELH.3
Public Dim RA0 As PORTA.0
Public Dim RA1 As PORTA.1
Public Dim RA3 As PORTA.3
Public Dim RA4 As PORTA.4
Public Dim RA5 As PORTA.5
Public Dim AN3 As PORTA.4
Public Dim OSC2 As PORTA.4
Public Dim OSC1 As PORTA.5
Public Dim CLKOUT As PORTA.4
Public Dim CLKIN As PORTA.5
Public Dim RB4 As PORTB.4
Public Dim RB5 As PORTB.5
Public Dim RB6 As PORTB.6
Public Dim RB7 As PORTB.7
Public Dim SDI As PORTB.4
Public Dim RX As PORTB.5
Public Dim SCL As PORTB.6
Public Dim TX As PORTB.7
Public Dim SDA As PORTB.4
Public Dim SCK As PORTB.6
Public Dim CK As PORTB.7
Public Dim AN10 As PORTB.4
Public Dim AN11 As PORTB.5
Public Dim RC0 As PORTC.0
Public Dim RC1 As PORTC.1
Public Dim RC2 As PORTC.2
Public Dim RC3 As PORTC.3
Public Dim RC4 As PORTC.4
Public Dim RC5 As PORTC.5
Public Dim RC6 As PORTC.6
Public Dim RC7 As PORTC.7
Public Dim AN4 As PORTC.0
Public Dim AN5 As PORTC.1
Public Dim AN6 As PORTC.2
Public Dim AN7 As PORTC.3
Public Dim AN8 As PORTC.6
Public Dim AN9 As PORTC.7
Public Dim C12INP As PORTC.0
Public Dim C12IN1M As PORTC.1
Public Dim C12IN2M As PORTC.2
Public Dim C12IN3M As PORTC.3
Public Dim C12OUT As PORTC.4
Public Dim CCP1 As PORTC.5
Public Dim NOT_SS As PORTC.6
Public Dim INT0 As PORTC.0
Public Dim INT1 As PORTC.1
Public Dim INT2 As PORTC.2
Public Dim PGM As PORTC.3
Public Dim SRQ As PORTC.4
Public Dim T0CKI As PORTC.5
Public Dim T13CKI As PORTC.6
Public Dim T1OSCO As PORTC.7
Public Dim VREFP As PORTC.0
Public Dim VREFM As PORTC.1
Public Dim CVREF As PORTC.2
Public Dim T1OSCI As PORTC.6
Public Dim P1D As PORTC.2
Public Dim P1C As PORTC.3
Public Dim P1B As PORTC.4
Public Dim P1A As PORTC.5
Public Dim SS As PORTC.6
Public Dim SDO As PORTC.7
Public Dim LATA0 As LATA.0
Public Dim LATA1 As LATA.1
Public Dim LATA3 As LATA.3
Public Dim LATA4 As LATA.4
Public Dim LATA5 As LATA.5
Public Dim LATB4 As LATB.4
Public Dim LATB5 As LATB.5
Public Dim LATB6 As LATB.6
Public Dim LATB7 As LATB.7
Public Dim LATC0 As LATC.0
Public Dim LATC1 As LATC.1
Public Dim LATC2 As LATC.2
Public Dim LATC3 As LATC.3
Public Dim LATC4 As LATC.4
Public Dim LATC5 As LATC.5
Public Dim LATC6 As LATC.6
Public Dim LATC7 As LATC.7
Public Dim TRISA4 As TRISA.4
Public Dim TRISA5 As TRISA.5
Public Dim TRISB4 As TRISB.4
Public Dim TRISB5 As TRISB.5
Public Dim TRISB6 As TRISB.6
Public Dim TRISB7 As TRISB.7
Public Dim TRISC0 As TRISC.0
Public Dim TRISC1 As TRISC.1
Public Dim TRISC2 As TRISC.2
Public Dim TRISC3 As TRISC.3
Public Dim TRISC4 As TRISC.4
Public Dim TRISC5 As TRISC.5
Public Dim TRISC6 As TRISC.6
Public Dim TRISC7 As TRISC.7
Public Dim SPLLEN As OSCTUNE.6
Public Dim INTSRC As OSCTUNE.7
Public Dim TUN0 As OSCTUNE.0
Public Dim TUN1 As OSCTUNE.1
Public Dim TUN2 As OSCTUNE.2
Public Dim TUN3 As OSCTUNE.3
Public Dim TUN4 As OSCTUNE.4
Public Dim TUN5 As OSCTUNE.5
Public Dim TMR1IE As PIE1.0
Public Dim TMR2IE As PIE1.1
Public Dim CCP1IE As PIE1.2
Public Dim SSPIE As PIE1.3
Public Dim TXIE As PIE1.4
Public Dim RCIE As PIE1.5
Public Dim ADIE As PIE1.6
Public Dim TMR1IF As PIR1.0
Public Dim TMR2IF As PIR1.1
Public Dim CCP1IF As PIR1.2
Public Dim SSPIF As PIR1.3
Public Dim TXIF As PIR1.4
Public Dim RCIF As PIR1.5
Public Dim ADIF As PIR1.6
Public Dim TMR1IP As IPR1.0
Public Dim TMR2IP As IPR1.1
Public Dim CCP1IP As IPR1.2
Public Dim SSPIP As IPR1.3
Public Dim TXIP As IPR1.4
Public Dim RCIP As IPR1.5
Public Dim ADIP As IPR1.6
Public Dim TMR3IE As PIE2.1
Public Dim USBIE As PIE2.2
Public Dim BCLIE As PIE2.3
Public Dim EEIE As PIE2.4
Public Dim C2IE As PIE2.5
Public Dim C1IE As PIE2.6
Public Dim OSCFIE As PIE2.7
Public Dim TMR3IF As PIR2.1
Public Dim USBIF As PIR2.2
Public Dim BCLIF As PIR2.3
Public Dim EEIF As PIR2.4
Public Dim C2IF As PIR2.5
Public Dim C1IF As PIR2.6
Public Dim OSCFIF As PIR2.7
Public Dim TMR3IP As IPR2.1
Public Dim USBIP As IPR2.2
Public Dim BCLIP As IPR2.3
Public Dim EEIP As IPR2.4
Public Dim C2IP As IPR2.5
Public Dim C1IP As IPR2.6
Public Dim OSCFIP As IPR2.7
Public Dim RD As EECON1.0
Public Dim WR As EECON1.1
Public Dim WREN As EECON1.2
Public Dim WRERR As EECON1.3
Public Dim FREE As EECON1.4
Public Dim CFGS As EECON1.6
Public Dim EEPGD As EECON1.7
Public Dim EEADR0 As EEADR.0
Public Dim EEADR1 As EEADR.1
Public Dim EEADR2 As EEADR.2
Public Dim EEADR3 As EEADR.3
Public Dim EEADR4 As EEADR.4
Public Dim EEADR5 As EEADR.5
Public Dim EEADR6 As EEADR.6
Public Dim EEADR7 As EEADR.7
Public Dim RX9D As RCSTA.0
Public Dim OERR As RCSTA.1
Public Dim FERR As RCSTA.2
Public Dim ADDEN As RCSTA.3
Public Dim CREN As RCSTA.4
Public Dim SREN As RCSTA.5
Public Dim RX9 As RCSTA.6
Public Dim SPEN As RCSTA.7
Public Dim ADEN As RCSTA.3
Public Dim TX9D As TXSTA.0
Public Dim TRMT As TXSTA.1
Public Dim BRGH As TXSTA.2
Public Dim SENDB As TXSTA.3
Public Dim SYNC As TXSTA.4
Public Dim TXEN As TXSTA.5
Public Dim TX9 As TXSTA.6
Public Dim CSRC As TXSTA.7
Public Dim TMR3ON As T3CON.0
Public Dim TMR3CS As T3CON.1
Public Dim NOT_T3SYNC As T3CON.2
Public Dim T3CCP1 As T3CON.3
Public Dim T3SYNC As T3CON.2
Public Dim T3CKPS0 As T3CON.4
Public Dim T3CKPS1 As T3CON.5
Public Dim ECCPASE As ECCP1AS.7
Public Dim PSSBD0 As ECCP1AS.0
Public Dim PSSBD1 As ECCP1AS.1
Public Dim PSSAC0 As ECCP1AS.2
Public Dim PSSAC1 As ECCP1AS.3
Public Dim ECCPAS0 As ECCP1AS.4
Public Dim ECCPAS1 As ECCP1AS.5
Public Dim ECCPAS2 As ECCP1AS.6
Public Dim PRSEN As PWM1CON.7
Public Dim PDC0 As PWM1CON.0
Public Dim PDC1 As PWM1CON.1
Public Dim PDC2 As PWM1CON.2
Public Dim PDC3 As PWM1CON.3
Public Dim PDC4 As PWM1CON.4
Public Dim PDC5 As PWM1CON.5
Public Dim PDC6 As PWM1CON.6
Public Dim ABDEN As BAUDCON.0
Public Dim WUE As BAUDCON.1
Public Dim BRG16 As BAUDCON.3
Public Dim CKTXP As BAUDCON.4
Public Dim DTRXP As BAUDCON.5
Public Dim RCIDL As BAUDCON.6
Public Dim ABDOVF As BAUDCON.7
Public Dim SCKP As BAUDCON.4
Public Dim STRA As PSTRCON.0
Public Dim STRB As PSTRCON.1
Public Dim STRC As PSTRCON.2
Public Dim STRD As PSTRCON.3
Public Dim STRSYNC As PSTRCON.4
Public Dim FVR1S0 As REFCON0.4
Public Dim FVR1S1 As REFCON0.5
Public Dim FVR1ST As REFCON0.6
Public Dim FVR1EN As REFCON0.7
Public Dim D1NSS As REFCON1.0
Public Dim DAC1OE As REFCON1.5
Public Dim D1LPS As REFCON1.6
Public Dim D1EN As REFCON1.7
Public Dim D1PSS0 As REFCON1.2
Public Dim D1PSS1 As REFCON1.3
Public Dim DAC1R0 As REFCON2.0
Public Dim DAC1R1 As REFCON2.1
Public Dim DAC1R2 As REFCON2.2
Public Dim DAC1R3 As REFCON2.3
Public Dim DAC1R4 As REFCON2.4
Public Dim CCP1M0 As CCP1CON.0
Public Dim CCP1M1 As CCP1CON.1
Public Dim CCP1M2 As CCP1CON.2
Public Dim CCP1M3 As CCP1CON.3
Public Dim DC1B0 As CCP1CON.4
Public Dim DC1B1 As CCP1CON.5
Public Dim P1M0 As CCP1CON.6
Public Dim P1M1 As CCP1CON.7
Public Dim ADFM As ADCON2.7
Public Dim ADCS0 As ADCON2.0
Public Dim ADCS1 As ADCON2.1
Public Dim ADCS2 As ADCON2.2
Public Dim ACQT0 As ADCON2.3
Public Dim ACQT1 As ADCON2.4
Public Dim ACQT2 As ADCON2.5
Public Dim NVCFG0 As ADCON1.0
Public Dim NVCFG1 As ADCON1.1
Public Dim PVCFG0 As ADCON1.2
Public Dim PVCFG1 As ADCON1.3
Public Dim ADON As ADCON0.0
Public Dim GO_NOT_DONE As ADCON0.1
Public Dim GO As ADCON0.1
Public Dim CHS0 As ADCON0.2
Public Dim CHS1 As ADCON0.3
Public Dim CHS2 As ADCON0.4
Public Dim CHS3 As ADCON0.5
Public Dim DONE As ADCON0.1
Public Dim NOT_DONE As ADCON0.1
Public Dim GO_DONE As ADCON0.1
Public Dim SEN As SSPCON2.0
Public Dim RSEN As SSPCON2.1
Public Dim PEN As SSPCON2.2
Public Dim RCEN As SSPCON2.3
Public Dim ACKEN As SSPCON2.4
Public Dim ACKDT As SSPCON2.5
Public Dim ACKSTAT As SSPCON2.6
Public Dim GCEN As SSPCON2.7
Public Dim CKP As SSPCON1.4
Public Dim SSPEN As SSPCON1.5
Public Dim SSPOV As SSPCON1.6
Public Dim WCOL As SSPCON1.7
Public Dim SSPM0 As SSPCON1.0
Public Dim SSPM1 As SSPCON1.1
Public Dim SSPM2 As SSPCON1.2
Public Dim SSPM3 As SSPCON1.3
Public Dim BF As SSPSTAT.0
Public Dim UA As SSPSTAT.1
Public Dim R_NOT_W As SSPSTAT.2
Public Dim S As SSPSTAT.3
Public Dim P As SSPSTAT.4
Public Dim D_NOT_A As SSPSTAT.5
Public Dim CKE As SSPSTAT.6
Public Dim SMP As SSPSTAT.7
Public Dim R As SSPSTAT.2
Public Dim D As SSPSTAT.5
Public Dim NOT_W As SSPSTAT.2
Public Dim NOT_A As SSPSTAT.5
Public Dim R_W As SSPSTAT.2
Public Dim D_A As SSPSTAT.5
Public Dim NOT_WRITE As SSPSTAT.2
Public Dim NOT_ADDRESS As SSPSTAT.5
Public Dim TMR2ON As T2CON.2
Public Dim T2CKPS0 As T2CON.0
Public Dim T2CKPS1 As T2CON.1
Public Dim T2OUTPS0 As T2CON.3
Public Dim T2OUTPS1 As T2CON.4
Public Dim T2OUTPS2 As T2CON.5
Public Dim T2OUTPS3 As T2CON.6
Public Dim TMR1ON As T1CON.0
Public Dim TMR1CS As T1CON.1
Public Dim NOT_T1SYNC As T1CON.2
Public Dim T1OSCEN As T1CON.3
Public Dim T1RUN As T1CON.6
Public Dim T1SYNC As T1CON.2
Public Dim T1CKPS0 As T1CON.4
Public Dim T1CKPS1 As T1CON.5
Public Dim NOT_BOR As RCON.0
Public Dim NOT_POR As RCON.1
Public Dim NOT_PD As RCON.2
Public Dim NOT_TO As RCON.3
Public Dim NOT_RI As RCON.4
Public Dim SBOREN As RCON.6
Public Dim IPEN As RCON.7
Public Dim BOR As RCON.0
Public Dim POR As RCON.1
Public Dim PD As RCON.2
Public Dim RI As RCON.4
Public Dim SWDTEN As WDTCON.0
Public Dim SWDTE As WDTCON.0
Public Dim LFIOFS As OSCCON2.0
Public Dim HFIOFL As OSCCON2.1
Public Dim PRI_SD As OSCCON2.2
Public Dim SCS0 As OSCCON.0
Public Dim SCS1 As OSCCON.1
Public Dim IOFS As OSCCON.2
Public Dim OSTS As OSCCON.3
Public Dim IDLEN As OSCCON.7
Public Dim IRCF0 As OSCCON.4
Public Dim IRCF1 As OSCCON.5
Public Dim IRCF2 As OSCCON.6
Public Dim PSA As T0CON.3
Public Dim T0SE As T0CON.4
Public Dim T0CS As T0CON.5
Public Dim T08BIT As T0CON.6
Public Dim TMR0ON As T0CON.7
Public Dim T0PS0 As T0CON.0
Public Dim T0PS1 As T0CON.1
Public Dim T0PS2 As T0CON.2
Public Dim C As STATUS.0
Public Dim DC As STATUS.1
Public Dim Z As STATUS.2
Public Dim OV As STATUS.3
Public Dim N As STATUS.4
Public Dim INT1IF As INTCON3.0
Public Dim INT2IF As INTCON3.1
Public Dim INT1IE As INTCON3.3
Public Dim INT2IE As INTCON3.4
Public Dim INT1IP As INTCON3.6
Public Dim INT2IP As INTCON3.7
Public Dim INT1F As INTCON3.0
Public Dim INT2F As INTCON3.1
Public Dim INT1E As INTCON3.3
Public Dim INT2E As INTCON3.4
Public Dim INT1P As INTCON3.6
Public Dim INT2P As INTCON3.7
Public Dim RABIP As INTCON2.0
Public Dim TMR0IP As INTCON2.2
Public Dim INTEDG2 As INTCON2.4
Public Dim INTEDG1 As INTCON2.5
Public Dim INTEDG0 As INTCON2.6
Public Dim NOT_RABPU As INTCON2.7
Public Dim RABPU As INTCON2.7
Public Dim RABIF As INTCON.0
Public Dim INT0IF As INTCON.1
Public Dim TMR0IF As INTCON.2
Public Dim RABIE As INTCON.3
Public Dim INT0IE As INTCON.4
Public Dim TMR0IE As INTCON.5
Public Dim PEIE_GIEL As INTCON.6
Public Dim GIE_GIEH As INTCON.7
Public Dim INT0F As INTCON.1
Public Dim T0IF As INTCON.2
Public Dim INT0E As INTCON.4
Public Dim T0IE As INTCON.5
Public Dim PEIE As INTCON.6
Public Dim GIE As INTCON.7
Public Dim GIEL As INTCON.6
Public Dim GIEH As INTCON.7
Public Dim STKUNF As STKPTR.6
Public Dim STKFUL As STKPTR.7
Public Dim SP0 As STKPTR.0
Public Dim SP1 As STKPTR.1
Public Dim SP2 As STKPTR.2
Public Dim SP3 As STKPTR.3
Public Dim SP4 As STKPTR.4
Public Dim STKOVF As STKPTR.7

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config CPUDIV(CPUDIV) = {NOCLKDIV, CLKDIV2, CLKDIV3, CLKDIV4}
Public Config USBDIV(USBDIV) = {OFF, ON}
Public Config FOSC(FOSC) = {LP, XT, HS, ERCCLKOUT, ECCLKOUTH, ECH, ERC, IRC, IRCCLKOUT, ECCLKOUTM, ECM, ECCLKOUTL, ECL}
Public Config PLLEN(PLLEN) = {OFF, ON}
Public Config PCLKEN(PCLKEN) = {OFF, ON}
Public Config FCMEN(FCMEN) = {OFF, ON}
Public Config IESO(IESO) = {OFF, ON}
Public Config PWRTEN(PWRTEN) = {ON, OFF}
Public Config BOREN(BOREN) = {OFF, ON, NOSLP, SBORDIS}
Public Config BORV(BORV) = {30, 27, 22, 19}
Public Config WDTEN(WDTEN) = {OFF, ON}
Public Config WDTPS(WDTPS) = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}
Public Config HFOFST(HFOFST) = {OFF, ON}
Public Config MCLRE(MCLRE) = {OFF, ON}
Public Config STVREN(STVREN) = {OFF, ON}
Public Config LVP(LVP) = {OFF, ON}
Public Config BBSIZ(BBSIZ) = {OFF, ON}
Public Config XINST(XINST) = {OFF, ON}
Public Config DEBUG(DEBUG) = {ON, OFF}
Public Config CP0(CP0) = {ON, OFF}
Public Config CP1(CP1) = {ON, OFF}
Public Config CPB(CPB) = {ON, OFF}
Public Config CPD(CPD) = {ON, OFF}
Public Config WRT0(WRT0) = {ON, OFF}
Public Config WRT1(WRT1) = {ON, OFF}
Public Config WRTC(WRTC) = {ON, OFF}
Public Config WRTB(WRTB) = {ON, OFF}
Public Config WRTD(WRTD) = {ON, OFF}
Public Config EBTR0(EBTR0) = {ON, OFF}
Public Config EBTR1(EBTR1) = {ON, OFF}
Public Config EBTRB(EBTRB) = {ON, OFF}
Public Config WDT(WDTEN) = {OFF, ON}

End Module
